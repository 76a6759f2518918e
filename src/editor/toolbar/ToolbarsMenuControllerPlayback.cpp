/*
 * Handles playback, the playback and display panels, the display switches and the staves dialog.
 * Play asks the player for its state and, when starting afresh, turns the selection into a start
 * and, for a loop, an end. The two panels displace each other through their toggles. Each display
 * switch changes the sheet first and saves the settings afterwards, while the rhythmic switch also
 * sets the note colours aside and restores them later.
 */
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "editing/dialogs/StavesDialog.h"
#include "editor/FigureLibraryActions.h"
#include "editor/SheetActions.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "framework/settings/Overlord.h"
#include "framework/settings/UserSettings.h"
#include "player/SheetPlayer.h"
#include "score/Score.h"
#include "score/Staff.h"
#include "score/projects/ScoreProjectManager.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionArea.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = SheetActionsUtils::State;

// ---- playback ----

bool ToolbarsMenuController::IsPlayingLibraryOpen() const {
  return playingLibraryButton && playingLibraryButton->IsShowingSubOptions();
}

bool ToolbarsMenuController::IsVisualizationLibraryOpen() const {
  return visualizationLibraryButton && visualizationLibraryButton->IsShowingSubOptions();
}

// Carries the duration across barlines; `measureIndex` must be a valid index. With measures of 4,
// a start at time 3 of measure 2 and a duration of 6, 1 is used up in measure 2 and 4 in measure
// 3, giving {4, 1}. If measure 3 is the last, the result is {3, 4}.
std::pair<int, float> ToolbarsMenuController::CalculateLoopEnd(const Staff& staff, int measureIndex, float startTime, float duration) {
  const int count = static_cast<int>(staff.Measures.size());
  auto length = [&](int m) { return staff.Measures[static_cast<size_t>(m)]->TimeSignature.Length(); };
  int m = measureIndex;
  float t = startTime;
  // An end on the barline stays in its measure: time 3 plus duration 1 gives time 4 here, not time
  // 0 of the next.
  if (t + duration <= length(m) + kLoopTolerance) return {m, t + duration};
  float r = duration;
  while (r > 0 && length(m) + kLoopTolerance < t + r) {
    if (m + 1 >= count) return {m, length(m)};
    r -= length(m) - t;
    m += 1;
    t = 0;
  }
  return {m, r > 0 ? r : 0};
}

void ToolbarsMenuController::OnPlayValueChanged(bool) {
  if (!sheetPlayer) return;
  SheetPlayer& player = *sheetPlayer;
  // A playing player pauses, a paused one resumes, and only a stopped one goes on to read the
  // selection, so changing the selection during a pause does not move the playback.
  if (player.IsPlaying()) {
    player.Pause();
    return;
  }
  if (!player.IsStopped()) {
    player.Resume();
    return;
  }
  if (!IsPlayingLibraryOpen() && UserSettings::Active && UserSettings::Active->AutoOpenPlaybackLibrary) {
    ChangeStateOfPlayingLibrary(true);
  }
  const Score& score = *scoreObject->Score;
  const auto selected = ScoreSelectionsExtensions::ToListOfLists(selections->Selections->IterateSelectedNoteIndexes());
  bool anySelected = false;
  for (const auto& staff : selected) anySelected = anySelected || !staff.empty();
  if (!anySelected) {
    // -1 stands for a bound that is not given; with nothing selected, none is.
    player.Play(-1, -1, -1, -1);
    return;
  }
  const auto areas = ScoreSelections::IterateSelectionAreas(score, selected).ToList();
  if (areas.empty()) {
    player.Play(-1, -1, -1, -1);
    return;
  }
  const SelectionArea& first = areas.front();
  // Without looping, the selection only sets where playback starts.
  if (!player.IsLooping || score.AllStaves.empty()) {
    player.Play(first.StartMeasureIndex, first.StartTime, -1, -1);
    return;
  }
  const SelectionArea& last = areas.back();
  // The measure lengths come from the first staff, whichever staff the selection lies on.
  const auto [endMeasure, endTime] = CalculateLoopEnd(*score.AllStaves.front(), last.StartMeasureIndex, last.StartTime, last.Duration);
  player.Play(first.StartMeasureIndex, first.StartTime, endMeasure, endTime);
}

void ToolbarsMenuController::OnStopClick() {
  // Closes the panel only under the same setting that lets play open it.
  if (IsPlayingLibraryOpen() && UserSettings::Active && UserSettings::Active->AutoOpenPlaybackLibrary) {
    ChangeStateOfPlayingLibrary(false);
  }
  if (sheetPlayer) sheetPlayer->Stop();
}

void ToolbarsMenuController::OnLoopClick(bool state) {
  if (sheetPlayer) sheetPlayer->IsLooping = state;
  // Switching the loop off opens the panel too. MirrorControls sets the toggle without callbacks,
  // so it does not cause this.
  if (!IsPlayingLibraryOpen()) ChangeStateOfPlayingLibrary(true);
}

void ToolbarsMenuController::OnMetronomeClick(bool state) {
  if (sheetPlayer) sheetPlayer->UseMetronome = state;
}

void ToolbarsMenuController::OnCountdownClick(bool state) {
  if (sheetPlayer) sheetPlayer->DoCountdown = state;
}

void ToolbarsMenuController::OnPlayingSpeedNextClick() {
  if (sheetPlayer) sheetPlayer->IncreasePlayingSpeed();
  // Read back from the player, so the text shows the speed actually in force.
  UpdatePlayingSpeedText();
}

void ToolbarsMenuController::OnPlayingSpeedPreviousClick() {
  if (sheetPlayer) sheetPlayer->DecreasePlayingSpeed();
  UpdatePlayingSpeedText();
}

void ToolbarsMenuController::UpdatePlayingSpeedText() {
  if (!playingSpeedText || !sheetPlayer) return;
  // Rounded, not cut off: a speed of 0.75 reads 75%, and a product such as 69.99999 reads 70%.
  playingSpeedText->set_text(fmt::format("{0}%", std::lround(sheetPlayer->PlayingSpeed() * 100)));
}

// ---- the playback and display panels ----

void ToolbarsMenuController::OnPlayingLibraryClick(bool isOn) {
  if (isOn && visualizationLibraryToggle) visualizationLibraryToggle->set_isOn(false);
  if (!playingLibraryButton) return;
  if (isOn) {
    playingLibraryButton->ShowSubOptions();
  } else {
    playingLibraryButton->HideSubOptions();
  }
}

void ToolbarsMenuController::OnVisualizationLibraryClick(bool isOn) {
  if (isOn) {
    // Read before the playback toggle goes off, which closes that panel. When the display panel
    // closes, the playback panel returns only if it was open here and the player has not stopped
    // meanwhile.
    playingLibraryLastState = IsPlayingLibraryOpen();
    if (playingLibraryToggle) playingLibraryToggle->set_isOn(false);
  } else if (playingLibraryLastState && sheetPlayer && !sheetPlayer->IsStopped()) {
    ChangeStateOfPlayingLibrary(true);
  }
  if (!visualizationLibraryButton) return;
  if (isOn) {
    visualizationLibraryButton->ShowSubOptions();
  } else {
    visualizationLibraryButton->HideSubOptions();
  }
}

void ToolbarsMenuController::ChangeStateOfPlayingLibrary(bool state) {
  if (playingLibraryButton) {
    if (state) {
      // The panel is set directly as well as through the toggle, so it follows `state` even if
      // there is no toggle.
      playingLibraryButton->ShowSubOptions();
    } else {
      playingLibraryButton->HideSubOptions();
    }
  }
  if (playingLibraryToggle) playingLibraryToggle->set_isOn(state);
}

// ---- the display switches ----

void ToolbarsMenuController::SaveScoreSettings() {
  const std::string& path = Overlord::ProjectScorePath.get();
  // With no project path there is no folder to save into, and the switch affects only the sheet.
  if (path.empty()) return;
  // A failure is logged by the store; the switch stays as it is on the sheet.
  [[maybe_unused]] const bool saved = ScoreProjectManager::SaveScoreSettings(std::filesystem::path(path).parent_path());
}

void ToolbarsMenuController::OnColoredNotesValueChanged(bool isOn) {
  scoreObject->SetEnabledNoteColors(isOn);
  SaveScoreSettings();
}

void ToolbarsMenuController::OnFacesValueChanged(bool isOn) {
  scoreObject->SetEnabledNoteFaces(isOn);
  SaveScoreSettings();
}

void ToolbarsMenuController::OnAnimatedFacesValueChanged(bool isOn) {
  scoreObject->SetEnabledNoteAnimations(isOn);
  SaveScoreSettings();
}

void ToolbarsMenuController::OnPanoramicValueChanged(bool isOn) {
  // Both selections are dropped before the layout changes; unlike the rhythmic switch, this one
  // does not bring the notes back.
  selections->DeselectAllNotes();
  selections->DeselectAllDecorators();
  scoreObject->SetPanoramicMode(isOn);
  SaveScoreSettings();
}

void ToolbarsMenuController::OnRhythmicSheetValueChanged(bool isOn) {
  // Copied into lists before the next line empties the selection. Only notes are selected again
  // afterwards; decorators stay deselected.
  const auto kept = ScoreSelectionsExtensions::ToListOfLists(selections->Selections->IterateSelectedNoteIndexes());
  selections->DeselectAllNotes();
  selections->DeselectAllDecorators();
  scoreObject->SetEnabledRhythmicSheet(isOn);
  selections->SelectNotes(kept, true);

  if (!isOn) {
    scoreObject->SetEnabledNoteColors(useNoteColors_BeforeEnablingRhythmicSheet);
  } else {
    // Has to be read before colours are switched off, or the remembered choice would be false.
    // With colours on, true is kept, the sheet turns plain, and switching back restores true.
    useNoteColors_BeforeEnablingRhythmicSheet = ScoreSettings::Active->UseNoteColors();
    scoreObject->SetEnabledNoteColors(false);
  }
  // Without callback, because the colour handler would save the settings before the values below
  // are in place.
  if (coloredNotesButton) coloredNotesButton->SetIsOnWithoutCallback(ScoreSettings::Active->UseNoteColors());

  ShowOrHideButtonsBasedOnRhythmicSheet(isOn);
  if (figuresContent) FiguresInstantiator::SetEnabledMenuDecorators(*figuresContent, decoratorsToDisableInRhythmicSheetMode, !isOn);

  if (figureLibraryActions && sheetActions) {
    if (auto* decorator = dynamic_cast<DraggableMenuDecorator*>(figureLibraryActions->FigureToInsert())) {
      // An accidental picked for insertion is given up, as the menu disables it in the rhythmic
      // sheet; the mode returns to Select.
      if (decoratorsToDisableInRhythmicSheetMode.contains(decorator->Type())) sheetActions->ModeToggle(State::Select);
    }
  }

  if (!isOn) {
    SaveScoreSettings();
  } else {
    // The file keeps the user's colour choice while the rhythmic sheet shows none.
    ScoreSettings::Active->SetUseNoteColors(useNoteColors_BeforeEnablingRhythmicSheet);
    SaveScoreSettings();
    // Back to what the sheet shows, once the file has been written.
    ScoreSettings::Active->SetUseNoteColors(false);
  }
}

bool ToolbarsMenuController::ShouldDisableInRhythmicSheet(ContextMenuOptionType option) {
  return option == ContextMenuOptionType::Transpose || option == ContextMenuOptionType::Clef ||
         option == ContextMenuOptionType::KeySignature;
}

void ToolbarsMenuController::ShowOrHideButtonsBasedOnRhythmicSheet(bool isOn) {
  for (const auto* list : {&mainContextMenuButtons, &secondaryContextMenuButtons}) {
    for (const auto& button : *list) {
      // Leaving the rhythmic sheet enables these again; the next MirrorControls then sets them by
      // the validity of their commands.
      if (button && button->Button && ShouldDisableInRhythmicSheet(button->OptionType)) button->Button->set_interactable(!isOn);
    }
  }
  if (coloredNotesButton) coloredNotesButton->set_interactable(!isOn);
}

// ---- the staves ----

void ToolbarsMenuController::OnStavesButtonClick() {
  if (sheetPlayer) sheetPlayer->Stop();
  // The dialog works on this copy, and the sheet's score changes only in the callback. Shared
  // ownership keeps the copy alive for as long as the callback exists.
  auto copy = std::make_shared<Score>(*scoreObject->Score);
  engine::Ref<ToolbarsMenuController> self(this);
  StavesDialog::Create(
      copy,
      [self, copy](const std::vector<PartOrStaffChange>& changes) {
        // The toolbar or sheet may be gone by the time the dialog answers; its changes are then
        // dropped.
        if (!self || !self->scoreObject || !self->sheetActions) return;
        // The score takes over the edited staves first, because the update of the systems that
        // follows works from the changes made to it.
        self->scoreObject->Score->CopyReferencesFromDiscardableScore(*copy);
        self->sheetActions->UpdateSystemsBasedOnPartOrStaffChanges(changes);
      },
      {}, false);
}

}  // namespace melodeck
