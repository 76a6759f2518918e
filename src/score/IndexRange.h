#pragma once

#include <string>

namespace melodeck {

// A run of indexes, both ends inclusive: measure runs, beam spans, tuplet spans.
class IndexRange {
 public:
  int First = 0;
  int Last = 0;

  IndexRange() = default;
  IndexRange(int first, int last) : First(first), Last(last) {}

  [[nodiscard]] int Length() const { return Last - First + 1; }
  [[nodiscard]] std::string ToString() const { return "[" + std::to_string(First) + "," + std::to_string(Last) + "]"; }

  bool operator==(const IndexRange&) const = default;
};

}  // namespace melodeck
