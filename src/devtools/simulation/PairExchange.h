#pragma once

#include <algorithm>
#include <vector>

#include "devtools/simulation/WeightedActionSet.h"

namespace melodeck {

// A chosen entry found at position i of `downs` leaves the set and the entry at position i of
// `ups` joins it; a chosen entry of `ups` is exchanged the other way; any other changes nothing.
template <class Entry>
void ExchangePair(WeightedActionSet<Entry>& possible, const Entry& chosen, const std::vector<Entry>& downs,
                  const std::vector<Entry>& ups) {
  const auto swap = [&](const std::vector<Entry>& from, const std::vector<Entry>& to) {
    auto it = std::find(from.begin(), from.end(), chosen);
    if (it == from.end()) return false;
    possible.Remove(chosen);
    possible.Add(to[static_cast<size_t>(it - from.begin())]);
    return true;
  };
  if (!swap(downs, ups)) swap(ups, downs);
}

}  // namespace melodeck
