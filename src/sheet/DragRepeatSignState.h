#pragma once

namespace melodeck {

// The verdict on moving a repeat sign to a measure.
enum class DragRepeatSignState : int {
  BeforeOrAfterCorrespondentSign = 0,
  OverlappingAnotherSection = 1,
  Nothing = 2,
  Successful = 3,
};

}  // namespace melodeck
