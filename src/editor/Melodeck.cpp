/*
 * Opens, installs, converts and saves the score that the editor scene works on. At start a project
 * path left in Overlord is loaded, and an empty score takes its place when there is no path or
 * loading fails. Loaded, new, imported and test scores all pass through CreateScore, which
 * connects the score to the clipboard, selections, sheet and undo before it announces the new
 * sheet. Each of those routes loads the score settings before that step. projectScorePath and
 * scoreTitle carry state from one save to the next: whether a project exists and which title it
 * was last saved under.
 */
#include "editor/Melodeck.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "editing/ClipboardManager.h"
#include "editing/UndoSystem.h"
#include "editing/dialogs/TipsDialog.h"
#include "engine/core/Resources.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Debug.h"
#include "framework/Events.h"
#include "framework/NewSheetCreatedEvent.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/settings/Overlord.h"
#include "framework/settings/UserSettings.h"
#include "io/musicxml/MusicXmlFiles.h"
#include "score/PartInstrumentTypeExtensions.h"
#include "score/SaveLoad.h"
#include "score/projects/ProjectManagerException.h"
#include "score/projects/ScoreConfigData.h"
#include "score/projects/ScoreProjectManager.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

namespace {

std::filesystem::path FolderOf(const std::string& scoreFilePath) { return std::filesystem::path(scoreFilePath).parent_path(); }

}  // namespace

void Melodeck::Start() { StartRoutine(SceneStart()); }

engine::Routine Melodeck::SceneStart() {
  ScorePools::Initialize();
  const std::string openPath = Overlord::ProjectScorePath.get();
  const bool loaded = !openPath.empty() && LoadScore(openPath);
  if (!loaded) CreateEmptyScore(ScoreConfigData());
  // LoadScore does not record the path itself, so a caller that wants later saves to go back to
  // the same project has to set it.
  if (loaded) projectScorePath = openPath;
  // The title as opened is the baseline that SaveScore compares against to decide whether the
  // project folder must be renamed.
  scoreTitle = scoreObject->Score->Title.value_or("");
  if (UserSettings::Active && UserSettings::Active->UniqueEvents.contains(kQuickStartEvent)) co_return;
  // Waits for the next step of the routine, so the tips dialog is not created in the same step as
  // the score.
  co_yield nullptr;
  TipsDialog::Create(TipsDialog::TipsType::MelodeckTips, Dialog::Action(), [](bool dontShowAgain) {
    if (!dontShowAgain || !UserSettings::Active) return;
    UserSettings::Active->UniqueEvents.insert(kQuickStartEvent);
    (void)UserSettings::Active->Save();
  });
}

void Melodeck::OnDestroy() {
  if (UserSettings::Active) (void)UserSettings::Active->Save();
}

void Melodeck::CreateScore(const ScorePtr& score) {
  if (!score) return;
  ClipboardManager::SetSize(static_cast<int>(score->AllStaves.size()));
  SelectionsController& controller = *selections;
  // The selections are cleared while the sheet still holds the previous score, and only then
  // replaced by a set built for the new one.
  controller.ClearSelections();
  controller.Selections = std::make_unique<ScoreSelections>(*score);
  scoreObject->Score = score;
  scoreObject->ReloadScore(-1);
  // A score without a visible staff has no first note for the cursor.
  if (score->GetFirstVisibleStaffIndex() >= 0) controller.ClearMouseAndKeyboardSelections();
  // The undo callbacks hold a Ref and test it on each call, so once the controller is gone they
  // report no selected notes and no cursor.
  engine::Ref<SelectionsController> ref(&controller);
  UndoSystem::Setup(
      *score,
      [ref] {
        return ref.alive() && ref->Selections
                   ? ScoreSelectionsExtensions::ToListOfLists(ref->Selections->IterateSelectedNoteIndexesIncludingNotesInChords())
                   : UndoHistory::NoteIndexesPerStaff{};
      },
      [ref]() -> std::optional<GlobalNoteIndex> {
        if (!ref.alive()) return std::nullopt;
        return ref->GetCursorNoteIndex();
      });
  Events::Raise(NewSheetCreatedEvent{});
}

void Melodeck::CreateEmptyScore(const ScoreConfigData& data) {
  ScoreSettings::LoadDefault();
  ScorePtr score = ScoreProjectManager::CreateEmptyScore(data);
  // Without a path the next SaveScore creates a new project instead of writing into the one that
  // was open before.
  projectScorePath.reset();
  CreateScore(score);
  UndoSystem::SetLastSaveIndex(0);
  lastImportedXmlFile.reset();
}

void Melodeck::ConvertLegacySettings(Score& score) {
  // The old settings describe one instrument for the whole score, so they are moved only where
  // exactly one part can take them.
  if (score.Parts.size() != 1) return;
  Part& part = *score.Parts.front();
  ScoreSettings& settings = *ScoreSettings::Active;
  if (settings.Instrument) {
    part.Instrument = static_cast<PartInstrumentType>(static_cast<int>(*settings.Instrument));
    settings.Instrument.reset();
    part.Name = PartInstrumentTypeExtensions::ToLocalizedName(part.Instrument);
  }
  // Runs after the instrument setting, so with both present the part ends as SolfegeVoice and
  // takes that name. Resetting each setting keeps it from being applied again.
  if (settings.UseSolfegeVoices == true) {
    part.Instrument = PartInstrumentType::SolfegeVoice;
    settings.UseSolfegeVoices.reset();
    part.Name = PartInstrumentTypeExtensions::ToLocalizedName(part.Instrument);
  }
}

bool Melodeck::LoadScore(const std::string& path) {
  try {
    // Has to come before ConvertLegacySettings, which reads and changes ScoreSettings::Active.
    ScoreProjectManager::LoadScoreSettings(FolderOf(path));
    const std::vector<uint8_t> stored = engine::FileSystem::ReadAllBytes(path);
    ScorePtr score = SaveLoad::FromBytes(stored);
    ConvertLegacySettings(*score);
    // Opening is not editing: the file is written back only where the conversion (or an older
    // file version) changed what it holds, so its date stays where nothing did.
    const std::vector<uint8_t> converted = SaveLoad::ToBytes(*score);
    if (converted != stored) engine::FileSystem::WriteAllBytesAtomic(path, converted);
    CreateScore(score);
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Could not load the project at ") + path + ": " + e.what());
    return false;
  }
}

bool Melodeck::SaveScore(bool saveCopy) {
  Score& score = *scoreObject->Score;
  try {
    // A first save and a copy both create a project, and projectScorePath then points to it, so
    // later saves go to the copy.
    if (!projectScorePath || saveCopy) {
      if (!ScoreProjectManager::IsValidScoreTitle(score.Title) && lastImportedXmlFile) {
        score.Title = lastImportedXmlFile->GetFileNameWithoutExtension();
      }
      const ProjectMeta meta = ScoreProjectManager::SaveProject(score, std::nullopt);
      projectScorePath = meta.ScoreFilePath;
    } else {
      const std::string title = score.Title.value_or("");
      // A changed title renames the project folder before the score is written. An empty result
      // from the rename leaves the path as it was, and the score is saved in the old folder.
      if (title != scoreTitle) {
        const std::string folderName = FolderOf(*projectScorePath).filename().string();
        const std::string moved = ScoreProjectManager::RenameProject(folderName, title);
        if (!moved.empty()) projectScorePath = ScoreProjectManager::CreateProjectScorePath(moved);
      }
      (void)ScoreProjectManager::SaveProject(score, FolderOf(*projectScorePath));
    }
    scoreTitle = score.Title.value_or("");
    Overlord::ProjectScorePath = *projectScorePath;
    return true;
  } catch (const ProjectManagerException& e) {
    // Project errors are shown to the user, while other exceptions only reach the log. Both return
    // false, and scoreTitle keeps its old value.
    InformationDialog::Create(e.what());
    return false;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Could not save the score: ") + e.what());
    return false;
  }
}

void Melodeck::CreateScoreAfterImport(const ScorePtr& score, const FileSystemPathWrapper& path) {
  ScoreSettings::LoadDefault();
  // Kept because SaveScore takes the file's name as the title when the imported score has no valid
  // one.
  lastImportedXmlFile = path;
  projectScorePath.reset();
  CreateScore(score);
  UndoSystem::SetLastSaveIndex(0);
}

void Melodeck::ImportTestScore() {
  const std::optional<std::string> text = engine::Resources::LoadText(kTestScoreResource);
  if (!text) throw std::runtime_error(std::string("The test score ") + kTestScoreResource + " is missing");
  ScoreSettings::LoadDefault();
  ScorePtr score = MusicXml::MusicXmlFiles::ImportText(*text);
  CreateScore(score);
  UndoSystem::SetLastSaveIndex(0);
}

}  // namespace melodeck
