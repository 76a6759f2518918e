/*
 * Finishes an edit once the score data has changed: pending measure changes go into the undo
 * history, the sheet is redrawn from them, and the selection is set up again. Callers pick the
 * steps through flags, but Cleanup fixes their order, with history first and ties and slurs last.
 * The score's change list is the shared state, so the edit methods clear it before they start.
 * They then end in Cleanup, or in RevertAfterNoteTooShort when a NoteTooShortException stops them.
 */
#include <algorithm>
#include <set>

#include "editing/NotificationSystem.h"
#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "score/Score.h"
#include "score/changes/NoteTooShortException.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

void SheetStaticMethods::Cleanup(ScoreObject& scoreObject, SelectionsController& selections, CleanupType cleanupFlags,
                                 const NoteIndexesPerStaff* selectedNoteIndexes,
                                 const std::optional<GlobalNoteIndex>& cursorNoteIndex,
                                 const MeasureIndexesPerStaff* selectedMeasureIndexes,
                                 const std::function<void()>& onAfterReload) {
  Score& score = *scoreObject.Score;
  const std::vector<std::vector<MeasureChange>> changes = score.CalculateMeasureChanges();
  const bool changedSomething =
      std::any_of(changes.begin(), changes.end(), [](const std::vector<MeasureChange>& list) { return !list.empty(); });

  // Recorded before anything is deselected: the history reads the selection of the edit's moment.
  if (changedSomething) {
    // Measure indexes take precedence over note indexes, here and in the Select step below; with
    // neither, the entry is stored without a selection.
    if (selectedMeasureIndexes != nullptr) {
      UndoSystem::Add(score, changes, *selectedMeasureIndexes, cursorNoteIndex);
    } else {
      UndoSystem::Add(score, changes,
                      selectedNoteIndexes != nullptr ? std::optional<NoteIndexesPerStaff>(*selectedNoteIndexes)
                                                     : std::nullopt,
                      cursorNoteIndex);
    }
  }
  if (HasFlag(cleanupFlags, CleanupType::DeselectAll)) {
    selections.DeselectAllNotes();
    selections.DeselectAllDecorators();
  }
  if (changedSomething) {
    // Reload wins over ReloadPitches if both flags are set.
    if (HasFlag(cleanupFlags, CleanupType::Reload)) {
      scoreObject.ReloadMeasures(changes);
    } else if (HasFlag(cleanupFlags, CleanupType::ReloadPitches)) {
      // The union over all staves: the transposed notes of different staves may lie in
      // different measures, and each measure number is redrawn on every staff.
      std::set<int> measures;
      for (const std::vector<MeasureChange>& list : changes) {
        for (const MeasureChange& change : list) measures.insert(change.MeasureIndex);
      }
      // The set also sorts and drops duplicates: changes in measures 2 and 5 on one staff and 5
      // and 7 on another give 2, 5, 7.
      scoreObject.ReloadMeasurePitches(std::vector<int>(measures.begin(), measures.end()));
    }
  }
  // Runs after the redraw but before Reselect and Select, so the callback can adjust the selection
  // they work on. It is called even when nothing changed.
  if (onAfterReload) onAfterReload();
  if (HasFlag(cleanupFlags, CleanupType::Reselect)) selections.ReselectNotesAndMeasures();
  if (HasFlag(cleanupFlags, CleanupType::Select)) {
    if (selectedMeasureIndexes != nullptr) {
      selections.SelectMeasures(*selectedMeasureIndexes);
    } else if (selectedNoteIndexes != nullptr) {
      selections.SelectNotes(*selectedNoteIndexes, false);
    }
  }
  if (HasFlag(cleanupFlags, CleanupType::ProcessAllTiesAndSlurs)) scoreObject.ProcessAllTiesAndSlurs();
}

void SheetStaticMethods::RevertAfterNoteTooShort(ScoreObject& scoreObject, const NoteTooShortException& exception) {
  Score& score = *scoreObject.Score;
  // No undo entry is added on this path, since Cleanup is not involved.
  UndoSystem::DiscardChanges(score, score.CalculateMeasureChanges());
  scoreObject.RestoreNoteReferences();
  NotificationSystem::Notify(exception.exceptionString, NotificationType::Error, 5, -1);
}

SheetStaticMethods::NoteIndexesPerStaff SheetStaticMethods::SelectionIncludingChords(const SelectionsController& selections) {
  // The result then has no staff entries at all, so callers compare a staff index with its size
  // before indexing.
  if (!selections.Selections) return {};
  return ScoreSelectionsExtensions::ToListOfLists(selections.Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
}

}  // namespace melodeck
