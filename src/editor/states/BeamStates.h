#pragma once

#include "editor/states/StateController.h"
#include "score/GlobalNoteIndex.h"

namespace melodeck {

class BeamObject;

// A press on a beam acts on the group of notes it joins: a tap selects, toggles, extends or
// deletes the group, a long press with touch selects it and brings up the toolbar's commands,
// and a drag moves the group's pitches through the note drag.
class BeamStates : public StateController {
 public:
  using StateController::StateController;

  State ProcessInput_PressingSheetBeam(State thisState);

 private:
  void Tap(State thisState, const BeamObject& beam);
  void LongPress(State thisState, const BeamObject& beam);
  State StartDrag();
  // The group's first and last notes.
  [[nodiscard]] GlobalNoteIndex First(const BeamObject& beam) const;
  [[nodiscard]] GlobalNoteIndex Last(const BeamObject& beam) const;
  void PlayNoteAt(const GlobalNoteIndex& index) const;
  void MoveCursorToGroup(const BeamObject& beam) const;
  // Widens the group with the pivot and the last pressed range; the cursor target goes with it.
  void Widen(GlobalNoteIndex& first, GlobalNoteIndex& last, GlobalNoteIndex& cursorTarget) const;
};

}  // namespace melodeck
