#pragma once

#include <optional>
#include <vector>

#include "score/IndexRange.h"

namespace melodeck {

// The beams over one run of beamed notes, by beam level from 1 (eighths) to 6.
class BeamGroup {
 public:
  // Entry level - 1; none where the group has no beam of that level.
  std::vector<std::optional<std::vector<IndexRange>>> Levels;

  // The ranges of a level; a level beyond the list is an index error.
  [[nodiscard]] const std::optional<std::vector<IndexRange>>& operator[](int level) const;
  // Pads the list with empty levels up to level, then gives the level's entry.
  [[nodiscard]] std::optional<std::vector<IndexRange>>& At(int level);
  void Set(int level, std::optional<std::vector<IndexRange>> ranges) { At(level) = std::move(ranges); }
  [[nodiscard]] bool Contains(int beamLevel) const;
  [[nodiscard]] int Count() const { return static_cast<int>(Levels.size()); }

  bool operator==(const BeamGroup&) const = default;
};

}  // namespace melodeck
