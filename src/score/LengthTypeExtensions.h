#pragma once

#include <vector>

#include "score/Length.h"
#include "score/LengthType.h"

namespace melodeck {

// Plain values of the figures and the sorted table of the 80 known lengths with its search.
class LengthTypeExtensions {
 public:
  [[nodiscard]] static float ToFloatValue(LengthType type);
  [[nodiscard]] static int ToPowerOfTwo(LengthType type);
  [[nodiscard]] static LengthType TypeFromPowerOfTwo(int powerOfTwo);
  [[nodiscard]] static float ShortestSupportedLength();
  // The table's own entry nearest to val; copy it before keeping or changing it.
  [[nodiscard]] static const Length& LengthFromFloatValue(float val);
  [[nodiscard]] static const Length& BinaryLengthSearch(float val, const std::vector<Length>& list);
  [[nodiscard]] static const std::vector<Length>& AllLengths();
  static void PrintAllLengths();

  // Whether the nearest known figure of value lasts value (within the measure tolerance).
  [[nodiscard]] static bool IsWrittenExactly(float value);
  // Durations of written figures that add up to value: the value itself when one figure expresses
  // it, else the fewest figures up to a dotted whole that express it exactly (the fewest tuplet
  // figures among equal counts), longest first; a value with no exact split stays one piece.
  [[nodiscard]] static std::vector<float> SplitIntoWrittenFigures(float value);
};

}  // namespace melodeck
