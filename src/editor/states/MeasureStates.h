#pragma once

#include "editor/states/StateController.h"
#include "score/GlobalNoteIndex.h"

namespace melodeck {

class MeasureObject;

// A press on the empty space of a measure: a tap selects or deselects the measure, extends a
// range of measures or deletes the measure in every staff; a long press with touch selects it
// and brings up the toolbar's commands. A press that moves is left to the sheet's pan.
class MeasureStates : public StateController {
 public:
  using StateController::StateController;

  State ProcessInput_PressingSheetMeasure(State thisState);

 private:
  void Tap(State thisState, MeasureObject& measure);
  void LongPress(State thisState, MeasureObject& measure);
  [[nodiscard]] static GlobalNoteIndex FirstNote(const MeasureObject& measure);
  [[nodiscard]] static GlobalNoteIndex LastNote(const MeasureObject& measure);
  void MoveCursorToMeasure(const MeasureObject& measure) const;
  void Widen(GlobalNoteIndex& first, GlobalNoteIndex& last, GlobalNoteIndex& cursorTarget) const;
};

}  // namespace melodeck
