#pragma once

#include <optional>
#include <vector>

#include "editor/states/StateController.h"
#include "score/NoteIndex.h"
#include "score/Pitch.h"

namespace melodeck {

class NoteObject;

// A press on a drawn note, rest or chord: a tap selects, extends or deletes, a long press with
// touch selects a range, and a drag changes the pitch of the pressed note, of the pressed beam's
// group or of the whole selection in note steps, live and sounding. However far a pitch drag
// wanders it leaves one undo step, or none when it ends where it began: before each new pitch
// the step the drag recorded is undone and the new total applied to the score as it was.
class NoteStates : public StateController {
 public:
  using NoteIndexesPerStaff = std::vector<std::vector<NoteIndex>>;

  using StateController::StateController;

  State ProcessInput_PressingSheetNote(State thisState);
  State ProcessState_DraggingSheetNote(State thisState);

  // Marks the start of a pitch drag, also one that began on a beam.
  void BeginPitchDrag();

  [[nodiscard]] int StepDiff() const { return stepDiff; }
  [[nodiscard]] bool IsFirstPitchChangeInThisDrag() const { return isFirstPitchChangeInThisDrag; }

 private:
  // The pressed note; with the rhythmic sheet a chord member stands for its chord.
  [[nodiscard]] NoteObject* PressedNote() const;
  [[nodiscard]] static NoteObject& SourceOf(NoteObject& pressed);
  void Tap(State thisState, NoteObject& note);
  void LongPress(State thisState, NoteObject& note);
  State StartDrag(NoteObject& note);
  void DragFrame();
  State EndDrag();
  [[nodiscard]] int ClampStepDiffForDraggedNotes(NoteObject& noteObj, const std::optional<Pitch>& pitch) const;
  [[nodiscard]] NoteIndexesPerStaff GenerateListOfSelectedNoteIndexesForTranspose() const;
  void SortNotesInChords(const NoteIndexesPerStaff& noteIndexes) const;
  void RestoreNoteReferencesInNoteObjects(const std::vector<std::vector<int>>& changedMeasuresPerStaff) const;
  // Undoes the step this drag recorded, when there is one; the measures it touched, per staff.
  std::vector<std::vector<int>> UndoStepOfThisDrag();
  void SetCollidersOfSelectedNotesEnabled(bool enabled) const;

  int stepDiff = 0;
  bool isFirstPitchChangeInThisDrag = true;
  // The history position when the drag began: only steps above it are the drag's own.
  int historyIndexAtDragStart_ = -1;
};

}  // namespace melodeck
