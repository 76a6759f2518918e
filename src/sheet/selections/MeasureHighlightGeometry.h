#pragma once

#include <optional>

namespace melodeck {

// What the bar segments of a multi-staff selection read of one drawn measure.
struct MeasureHighlightGeometry {
  // Local x of the first note object in its measure object.
  float FirstNoteLocalX = 0.0f;
  // Length of the first note in quarter notes.
  float FirstNoteLength = 1.0f;
  // Local x scale of the first note object (of its first chord member for a chord).
  float FirstNoteScaleX = 1.0f;
  // Local x of the second note object; none when the measure holds one note object.
  std::optional<float> SecondNoteLocalX;
  // Width of the measure's highlight sprite, which is centred on the measure object.
  float HighlightWidth = 0.0f;
  int IndexOfMeasureLine = 0;
  // 0 for the first measure of a line.
  int IndexInMeasureLine = 0;

  // The spacing of the first note: to the second note, or to the middle of the measure.
  [[nodiscard]] float FirstNoteSpacing() const {
    return SecondNoteLocalX.value_or(HighlightWidth * 0.5f) - FirstNoteLocalX;
  }
};

}  // namespace melodeck
