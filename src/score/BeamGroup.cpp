/*
 * Lets callers count beam levels from 1 while the vector counts from 0. Reading beyond the list
 * throws, whereas asking for an entry to write extends it.
 */
#include "score/BeamGroup.h"

#include "score/ArgumentOutOfRangeException.h"

namespace melodeck {

const std::optional<std::vector<IndexRange>>& BeamGroup::operator[](int level) const {
  if (level < 1 || level > Count()) throw ArgumentOutOfRangeException("Beam level " + std::to_string(level));
  return Levels[static_cast<size_t>(level - 1)];
}

std::optional<std::vector<IndexRange>>& BeamGroup::At(int level) {
  if (level < 1) throw ArgumentOutOfRangeException("Beam level " + std::to_string(level));
  // Growing may move the entries, so references taken earlier must not be used after asking for a
  // higher level.
  if (Count() < level) Levels.resize(static_cast<size_t>(level));
  return Levels[static_cast<size_t>(level - 1)];
}

bool BeamGroup::Contains(int beamLevel) const {
  return beamLevel >= 1 && beamLevel <= Count() && Levels[static_cast<size_t>(beamLevel - 1)].has_value();
}

}  // namespace melodeck
