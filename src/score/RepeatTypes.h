#pragma once

namespace melodeck {

// Which repeat sign a drag moves.
enum class RepeatSignType : int { Start = 0, End = 1 };

// The outcome of adding a repeat ending to one run of selected measures.
enum class AddRepeatEndingState : int {
  SelectionHasTwoSections = 0,
  NotInsideRepeatSection = 1,
  SectionIsNotSelectedUntilTheEnd = 2,
  FirstMeasureIsSelected = 3,
  Successful = 4,
};

}  // namespace melodeck
