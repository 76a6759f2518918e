#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/state/Instance.h"
#include "score/Score.h"
#include "score/projects/ProjectMeta.h"
#include "score/projects/ScoreConfigData.h"

namespace melodeck {

// The store of score projects: one folder per score under "Projects" in the data folder, holding
// "score.ottavel", "score.meta" and "scoresettings.json". The only code that makes, lists, saves,
// renames, duplicates and deletes these folders.
class ScoreProjectManager {
 public:
  static constexpr const char* SCORE_FILE_NAME = "score.ottavel";
  static constexpr const char* META_FILE_NAME = "score.meta";
  static constexpr const char* SCORE_USER_FILE = "scoresettings.json";
  static constexpr const char* LONGEST_FILE_NAME = "scoresettings.json";
  static constexpr const char* SHORTENED_NAME_SUFFIX = "-";
  static constexpr int MAX_FILE_NAME_LENGTH = 255;
  static constexpr int MAX_PATH_LENGTH = 259;

  // The folder of the projects; the application object and test fixtures own theirs.
  struct Root {
    std::filesystem::path path;
  };
  using Scope = engine::Instance<Root>::Scope;

  // Sets the folder of the projects and creates it when the path is not empty. Until it is called
  // the root is the data folder + "/Projects".
  static void SetRootPath(const std::filesystem::path& path);
  [[nodiscard]] static const std::filesystem::path& RootPath();

  [[nodiscard]] static ScorePtr CreateEmptyScore(const ScoreConfigData& newScoreData);
  [[nodiscard]] static bool IsValidScoreTitle(const std::optional<std::string>& title);

  // Makes the project folder's display settings active, or the defaults where it has none;
  // writes nothing.
  static void LoadScoreSettings(const std::filesystem::path& projectPath);
  // False when the save failed (it logged why).
  [[nodiscard]] static bool SaveScoreSettings(const std::filesystem::path& projectPath);

  [[nodiscard]] static std::string CreateProjectScorePath(const std::string& projectName);
  [[nodiscard]] static std::string CreateProjectMetaPath(const std::string& projectName);

  // Every project folder of the root, unsorted. Rebuilds a missing or unreadable description.
  [[nodiscard]] static std::vector<ProjectMeta> LoadAllProjectMetas();
  // Saves into the given folder or, when absent, into a new folder named from the title. All or
  // nothing: a failure throws and leaves the folder as it was.
  static ProjectMeta SaveProject(Score& score, const std::optional<std::filesystem::path>& projectFolderPath);
  // A folder name made from a title that is free under the root.
  [[nodiscard]] static std::string ConvertToValidProjectFolderName(const std::string& projectFolderName);

  static void DeleteProjects(const std::vector<ProjectMeta>& projectMetas);
  static std::string RenameProject(const std::string& projectName, const std::string& newProjectName);
  static void RenameProjectAuthorAndTitleAndChangeColor(ProjectMeta& projectMeta, const std::string& newTitle,
                                                        const std::string& newAuthor,
                                                        const std::optional<std::string>& hexColor);
  static void DuplicateProjects(const std::vector<ProjectMeta>& projectMetas);
  static void CopyProject(const std::string& projectName, const std::string& newProjectName);

  // The compact description text: {"Title":...,"Author":...,"HexColor":...}.
  [[nodiscard]] static std::string ProjectMetaToJson(const ProjectMeta& projectMeta);

 private:
  // Title, author and colour of the score; no dates, no paths.
  [[nodiscard]] static ProjectMeta DescriptionOf(const Score& score);
  [[nodiscard]] static ProjectMeta GenerateProjectMeta(const Score& score, const std::filesystem::path& scoreFilePath);
  static void SaveProjectMeta(const ProjectMeta& projectMeta, const std::filesystem::path& metaFilePath);
  [[nodiscard]] static std::optional<ProjectMeta> ReadProjectMeta(const std::filesystem::path& metaFilePath);
  static void FillDates(ProjectMeta& meta, const std::filesystem::path& scoreFilePath);
  // The description of one project folder for the list; none when it is no project or unreadable.
  [[nodiscard]] static std::optional<ProjectMeta> ListProject(const std::filesystem::path& folder);
  // The folder of a project, refused unless it lies directly under the root.
  [[nodiscard]] static std::filesystem::path ProjectFolder(const std::string& projectName);

  [[nodiscard]] static std::filesystem::path& rootPath() { return engine::Instance<Root>::Get().path; }
};

}  // namespace melodeck
