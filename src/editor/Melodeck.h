#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "io/common/FileSystemPathWrapper.h"
#include "score/Score.h"

namespace melodeck {

class ScoreObject;
class SelectionsController;
struct ScoreConfigData;

// The editor scene's controller: opens the project whose score path the projects screen left,
// or an empty score, and is the one place that installs a score in the editor's systems. It also
// makes new empty scores, saves the score as a project, and installs imported scores and the
// built-in test score. When the scene ends it saves the user settings.
class Melodeck : public engine::Component {
 public:
  static constexpr const char* kTestScoreResource = "Scores/Test/3Instrumentos";
  static constexpr const char* kQuickStartEvent = "didSeeMelodeckQuickStart";


  engine::Ref<ScoreObject> scoreObject;
  engine::Ref<SelectionsController> selections;
  std::optional<FileSystemPathWrapper> lastImportedXmlFile;
  std::optional<std::string> projectScorePath;
  std::string scoreTitle;

  void Start() override;
  void OnDestroy() override;

  void CreateEmptyScore(const ScoreConfigData& data);
  // Installs `score` in the editor; nothing for none.
  void CreateScore(const ScorePtr& score);
  // Saves as a project: true on success.
  bool SaveScore(bool saveCopy);
  bool LoadScore(const std::string& path);
  void ImportTestScore();
  void CreateScoreAfterImport(const ScorePtr& score, const FileSystemPathWrapper& path);

 private:
  engine::Routine SceneStart();
  static void ConvertLegacySettings(Score& score);
};

}  // namespace melodeck
