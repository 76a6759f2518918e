/*
 * Checks how the editor ties a score to a project folder on disk when it saves, renames, copies,
 * imports and opens, and when a save or load fails. The link is projectScorePath: it is empty
 * until the first save makes a folder, later saves go to that project, and a new or imported score
 * empties it again. Results are read both from the Melodeck object and from the files under
 * RootPath(). Options have to be filled in before the EditorScene is built, because a project they
 * name is opened during construction.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "editing/UndoSystem.h"
#include "editing/dialogs/TipsDialog.h"
#include "editor/Melodeck.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "engine/log/LogType.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/settings/Overlord.h"
#include "framework/settings/UserSettings.h"
#include "framework/ui/AwesomeToggle.h"
#include "io/common/FileSystemPathWrapper.h"
#include "score/SaveLoad.h"
#include "score/projects/ScoreConfigData.h"
#include "score/projects/ScoreProjectManager.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/ScoreObject.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/FolderSnapshot.h"

using editor_test::EditorScene;
using melodeck::Melodeck;
using melodeck::ScoreProjectManager;
namespace fs = std::filesystem;

namespace {

std::string FolderOf(const std::string& scoreFile) { return fs::path(scoreFile).parent_path().filename().string(); }

// Counts the folders directly under the root and skips loose files. The iterator throws if the
// root does not exist.
int ProjectCount() {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(ScoreProjectManager::RootPath())) n += entry.is_directory() ? 1 : 0;
  return n;
}

// A one-part project saved by an older version: its settings name the instrument to play.
std::string LegacyProject(const std::string& settingsJson) {
  melodeck::ScoreConfigData config;
  config.Title = "Old Song";
  // The score file says piano, so any other instrument seen after loading must have come from the
  // settings.
  config.Instruments = {melodeck::PartInstrumentType::AcousticGrandPiano};
  auto score = ScoreProjectManager::CreateEmptyScore(config);
  const auto meta = ScoreProjectManager::SaveProject(*score, std::nullopt);
  // Written after SaveProject, so that this text replaces whatever settings the save may have left
  // in the folder.
  engine::FileSystem::WriteAllTextAtomic(fs::path(meta.ProjectFolderPath) / ScoreProjectManager::SCORE_USER_FILE, settingsJson);
  return meta.ScoreFilePath;
}

}  // namespace

TEST(MelodeckTest, WithoutAProjectTheFirstSaveMakesOne) {
  EditorScene::Options options;
  options.testScore = false;
  EditorScene editor(options);
  Melodeck& melodeck = *editor.parts.melodeck;
  EXPECT_FALSE(melodeck.projectScorePath);
  EXPECT_FALSE(melodeck::UndoSystem::HasUnsavedChanges());
  editor.ScoreModel().Title = "Morning";
  // With false the score is saved to its own project, or to a new one if it has none. With true,
  // as in the next test, it is saved as a copy in a new folder.
  ASSERT_TRUE(melodeck.SaveScore(false));
  // Fatal, because the lines below dereference the path.
  ASSERT_TRUE(melodeck.projectScorePath);
  EXPECT_EQ(FolderOf(*melodeck.projectScorePath), "Morning");
  EXPECT_TRUE(fs::exists(*melodeck.projectScorePath));
  // The stored setting has to follow the path held by the editor, so both are compared after the
  // save.
  EXPECT_EQ(melodeck::Overlord::ProjectScorePath.get(), *melodeck.projectScorePath);
  EXPECT_EQ(melodeck.scoreTitle, "Morning");

  // A new score belongs to no project again: its first save makes a second folder.
  melodeck::ScoreConfigData config;
  config.Title = "Evening";
  config.Instruments = {melodeck::PartInstrumentType::Violin};
  // This must drop the link to the first project. If it stayed, the next save would go to the
  // "Morning" project and the count below would be 1, not 2.
  melodeck.CreateEmptyScore(config);
  EXPECT_FALSE(melodeck.projectScorePath);
  ASSERT_TRUE(melodeck.SaveScore(false));
  EXPECT_EQ(FolderOf(*melodeck.projectScorePath), "Evening");
  EXPECT_EQ(ProjectCount(), 2);
}

TEST(MelodeckTest, ATitleChangeMovesTheFolderOnceAndACopyGetsAFolderOfItsOwn) {
  EditorScene editor;
  Melodeck& melodeck = *editor.parts.melodeck;
  ASSERT_TRUE(melodeck.SaveScore(false));
  // The name is kept before the rename, to check later that the old folder is gone and was not
  // merely copied.
  const std::string first = FolderOf(*melodeck.projectScorePath);
  editor.ScoreModel().Title = "Renamed";
  ASSERT_TRUE(melodeck.SaveScore(false));
  EXPECT_EQ(FolderOf(*melodeck.projectScorePath), "Renamed");
  // Saves again under the same title. The score's own folder must not count as a name already
  // taken, which would turn it into "Renamed (2)".
  ASSERT_TRUE(melodeck.SaveScore(false));
  EXPECT_EQ(FolderOf(*melodeck.projectScorePath), "Renamed");
  EXPECT_FALSE(fs::exists(ScoreProjectManager::RootPath() / first));
  EXPECT_EQ(ProjectCount(), 1);

  // The copy has the same title while "Renamed" still exists, so its folder gets the suffix "
  // (2)".
  ASSERT_TRUE(melodeck.SaveScore(true));
  EXPECT_EQ(FolderOf(*melodeck.projectScorePath), "Renamed (2)");
  EXPECT_EQ(ProjectCount(), 2);
  // The editor works on the copy now.
  ASSERT_TRUE(melodeck.SaveScore(false));
  EXPECT_EQ(FolderOf(*melodeck.projectScorePath), "Renamed (2)");
  EXPECT_EQ(ProjectCount(), 2);
}

TEST(MelodeckTest, AnImportedScoreIsSavedUnderItsFileNameWhenUntitledAndKeepsItsFolder) {
  EditorScene editor;
  Melodeck& melodeck = *editor.parts.melodeck;
  // Works on a copy of the model, so clearing the title does not touch the score the editor holds.
  auto score = std::make_shared<melodeck::Score>(editor.ScoreModel());
  score->Title = "";
  // Only the file's name without its extension matters here: "Spring Waltz.musicxml" gives both
  // the folder name and the missing title.
  melodeck.CreateScoreAfterImport(score, melodeck::FileSystemPathWrapper("/somewhere/Spring Waltz.musicxml"));
  EXPECT_FALSE(melodeck.projectScorePath);
  ASSERT_TRUE(melodeck.SaveScore(false));
  EXPECT_EQ(FolderOf(*melodeck.projectScorePath), "Spring Waltz");
  EXPECT_EQ(editor.ScoreModel().Title, "Spring Waltz");
  ASSERT_TRUE(melodeck.SaveScore(false));
  EXPECT_EQ(FolderOf(*melodeck.projectScorePath), "Spring Waltz");
  EXPECT_EQ(ProjectCount(), 1);
}

TEST(MelodeckTest, AProjectOpensWithItsLegacyInstrumentSettingConverted) {
  std::string path;
  EditorScene::Options options;
  options.testScore = false;
  // The scene calls this while it is being built. The path is kept through the captured reference,
  // so path must be declared before the scene.
  options.makeProject = [&path] { return path = LegacyProject(R"({"ProgramVersion": 9000, "Instrument": "Violin"})"); };
  EditorScene editor(options);
  Melodeck& melodeck = *editor.parts.melodeck;
  EXPECT_EQ(melodeck.projectScorePath, path);
  EXPECT_EQ(melodeck.scoreTitle, "Old Song");
  ASSERT_EQ(editor.ScoreModel().Parts.size(), 1u);
  EXPECT_EQ(editor.ScoreModel().Parts[0]->Instrument, melodeck::PartInstrumentType::Violin);
  // Once the instrument is in the part, the setting is emptied, so the score is the one place that
  // holds it.
  EXPECT_FALSE(melodeck::ScoreSettings::Active->Instrument);
  // The score file was written back with the instrument.
  EXPECT_EQ(melodeck::SaveLoad::LoadScore(path)->Parts[0]->Instrument, melodeck::PartInstrumentType::Violin);
  // The solfège setting turns the part into the sung voice.
  const std::string sung = LegacyProject(R"({"ProgramVersion": 9000, "UseSolfegeVoices": true})");
  // The second project is opened in the running editor, so the conversion is checked both at start
  // and on a later load.
  ASSERT_TRUE(melodeck.LoadScore(sung));
  EXPECT_EQ(editor.ScoreModel().Parts[0]->Instrument, melodeck::PartInstrumentType::SolfegeVoice);
  EXPECT_FALSE(melodeck::ScoreSettings::Active->UseSolfegeVoices);
}

// Opening a project and leaving it as it was writes nothing: its files keep their bytes and their
// dates, and a project without a settings file gets none.
TEST(MelodeckTest, OpeningAProjectWritesNothing) {
  for (const bool withSettings : {true, false}) {
    SCOPED_TRACE(withSettings ? "with settings" : "without settings");
    std::string path;
    // Optional, because the snapshot can be taken only inside makeProject, when the folder exists.
    std::optional<testing_support::FolderSnapshot> before;
    // A file rewritten with the same bytes would show only in its date, so the dates are kept too.
    std::map<fs::path, fs::file_time_type> dates;
    EditorScene::Options options;
    options.testScore = false;
    options.makeProject = [&] {
      melodeck::ScoreConfigData config;
      config.Title = "Kept";
      config.Instruments = {melodeck::PartInstrumentType::Violin};
      auto score = ScoreProjectManager::CreateEmptyScore(config);
      const auto meta = ScoreProjectManager::SaveProject(*score, std::nullopt);
      const fs::path folder = meta.ProjectFolderPath;
      // Removed before the snapshot, so a settings file created on opening would show up as a
      // difference.
      if (!withSettings) fs::remove(folder / ScoreProjectManager::SCORE_USER_FILE);
      // Dated a day back, so that any write shows.
      for (const auto& entry : fs::directory_iterator(folder)) {
        fs::last_write_time(entry.path(), fs::last_write_time(entry.path()) - std::chrono::hours(24));
        // The date is read back rather than computed, since the file system may round what was
        // set.
        dates[entry.path()] = fs::last_write_time(entry.path());
      }
      before.emplace(folder);
      return path = meta.ScoreFilePath;
    };
    EditorScene editor(options);
    Melodeck& melodeck = *editor.parts.melodeck;
    ASSERT_EQ(melodeck.projectScorePath, path);
    ASSERT_TRUE(melodeck.LoadScore(path)) << "and once more";
    editor.Idle(5);
    EXPECT_EQ(before->DifferencesFromNow(), "");
    for (const auto& [file, date] : dates) EXPECT_TRUE(fs::last_write_time(file) == date) << file;
  }
}

TEST(MelodeckTest, AProjectThatCannotBeLoadedLeavesAnEmptyScoreOfNoProject) {
  EditorScene::Options options;
  options.testScore = false;
  // The path leads nowhere, and the scene must still come up. The failure is expected as a
  // warning, not as an exception.
  options.projectScorePath = "/nowhere/missing/score.ottavel";
  EditorScene editor(options);
  EXPECT_TRUE(editor.ScoreModel().Parts.empty());
  EXPECT_FALSE(editor.parts.melodeck->projectScorePath);
  EXPECT_GE(editor.log.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// The tips are answered as a user does, by clicks on the switch and the confirm button.
TEST(MelodeckTest, TheQuickStartTipsShowUntilConfirmedWithTheirSwitch) {
  EditorScene::Options options;
  options.tips = true;
  options.testScore = false;
  EditorScene editor(options);
  // Gives the dialog frames in which to appear before it is looked up.
  editor.Idle(60);
  auto* tips = engine::GameObject::FindObjectOfType<melodeck::TipsDialog>();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->Type(), melodeck::TipsDialog::TipsType::MelodeckTips);
  // The dialog's canvas overlays the screen: its world is the screen's pixels.
  auto screenOf = [](const engine::Component& control) {
    const auto corners = dynamic_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return engine::Vector2{centre.x, centre.y};
  };
  // The switch has to be clicked first, because confirming closes the dialog. The choice then ends
  // up in UniqueEvents.
  editor.Click(screenOf(*tips->dontShowAgainToggle));
  EXPECT_TRUE(tips->dontShowAgainToggle->isOn());
  editor.Click(screenOf(*tips->ConfirmButton));
  editor.Idle(60);
  EXPECT_TRUE(melodeck::UserSettings::Active->UniqueEvents.contains(Melodeck::kQuickStartEvent));
  EXPECT_EQ(engine::GameObject::FindObjectOfType<melodeck::TipsDialog>(), nullptr);
}

// A save the file layer fails is reported as failed and leaves no project; the next one goes through.
TEST(MelodeckTest, AFailedSaveIsReportedAsFailed) {
  EditorScene editor;
  Melodeck& melodeck = *editor.parts.melodeck;
  {
    // The faults last only as long as this object. The inner block ends them, so the save at the
    // end of the test can succeed.
    testing_support::FaultInjectingFileLayer faults;
    // Makes the first write fail.
    faults.FailNth(testing_support::FaultInjectingFileLayer::Step::Write, 1);
    EXPECT_FALSE(melodeck.SaveScore(false));
  }
  EXPECT_FALSE(melodeck.projectScorePath);
  EXPECT_TRUE(editor.log.Contains("Could not save the score"));
  // The failed save must not leave a half-made folder behind.
  EXPECT_EQ(ProjectCount(), 0);
  EXPECT_TRUE(melodeck.SaveScore(false));
}
