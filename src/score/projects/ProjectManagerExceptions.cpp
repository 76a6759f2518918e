/*
 * Builds the user messages of the two too-long errors from a translated text, the rejected name or
 * path, and the limit it exceeded.
 */
#include "framework/Language.h"
#include "score/ModelText.h"
#include "score/projects/ProjectManagerFileNameTooLongException.h"
#include "score/projects/ProjectManagerFilePathTooLongException.h"
#include "score/projects/ProjectFolderName.h"

namespace melodeck {

namespace {

// Index 0 takes the name or path and index 1 the limit, so each translation of these messages must
// number its placeholders that way.
std::string Format(const std::string& id, const std::string& value, int limit) {
  return ModelText::Replace(ModelText::Replace(Language::Get(id), 0, value), 1, std::to_string(limit));
}

}  // namespace

ProjectManagerFileNameTooLongException::ProjectManagerFileNameTooLongException(const std::string& fileName)
    : ProjectManagerException(
          Format("msg-error-project-manager-file-name-too-long", fileName, ProjectFolderName::MAX_FILE_NAME_LENGTH)) {}

ProjectManagerFilePathTooLongException::ProjectManagerFilePathTooLongException(const std::string& path)
    : ProjectManagerException(
          Format("msg-error-project-manager-file-path-too-long", path, ProjectFolderName::MAX_PATH_LENGTH)) {}

}  // namespace melodeck
