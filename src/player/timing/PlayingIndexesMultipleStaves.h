#pragma once

#include <string>

namespace melodeck {

// A play range from (measure, time in quarter notes from its start) to (measure, time). In a
// request -1 stands for the first measure, the start of the measure, the last measure and the
// end of the measure.
struct PlayingIndexesMultipleStaves {
  int StartMeasureIndex = -1;
  float StartMeasureTime = -1.0f;
  int EndMeasureIndex = -1;
  float EndMeasureTime = -1.0f;

  [[nodiscard]] std::string ToString() const;

  bool operator==(const PlayingIndexesMultipleStaves&) const = default;
};

}  // namespace melodeck
