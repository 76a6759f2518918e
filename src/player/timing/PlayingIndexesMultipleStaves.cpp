/*
 * Formats a play range as text, for example "(0, 1.5) to (3, 4)", with open bounds shown as -1.
 */
#include "player/timing/PlayingIndexesMultipleStaves.h"

#include <fmt/format.h>

namespace melodeck {

std::string PlayingIndexesMultipleStaves::ToString() const {
  return fmt::format("({}, {}) to ({}, {})", StartMeasureIndex, StartMeasureTime, EndMeasureIndex, EndMeasureTime);
}

}  // namespace melodeck
