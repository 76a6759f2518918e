#pragma once

namespace melodeck {

// One bar segment of a selection drawn on several staves, within one line of music.
struct NotesHighlightInfo {
  // Width of the bar in the measure objects' local units.
  float HighlightsSize = 0.0f;
  // Local x of the bar's centre in the measure object HighlightStartMeasureIndex.
  float HighlightXPosition = 0.0f;
  // The measure object the bar is parented to.
  int HighlightStartMeasureIndex = 0;
  // Measures from HighlightStartMeasureIndex on whose highlights go on with the bar.
  int NMeasuresIncluded = 0;

  auto operator<=>(const NotesHighlightInfo&) const = default;
};

}  // namespace melodeck
