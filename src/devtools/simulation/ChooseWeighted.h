#pragma once

#include <functional>
#include <iterator>
#include <type_traits>

#include "functional/RandomSource.h"

namespace melodeck {

// How a weighted pick ended: on the entry the random number fell on, or past the last entry,
// where the inexact float subtraction can leave a remainder above 0.
enum class WeightedPickEnd { OnEntry, PastTheEnd };

template <class Entry>
struct WeightedPick {
  Entry entry{};
  WeightedPickEnd end = WeightedPickEnd::OnEntry;
};

// r = a uniform value in [0, 1] times totalWeight; the entries are walked in order, each weight
// taken from r, and the first entry after which r is at or below 0 is chosen. A walk that ends
// without a pick takes the last entry with a weight above 0 (the empty entry when none has one).
template <class Entries, class WeightFn>
[[nodiscard]] auto ChooseWeighted(const Entries& entries, WeightFn weightFunction, float totalWeight,
                                  Functional::RandomSource& random) {
  using Entry = std::decay_t<decltype(*std::begin(entries))>;
  WeightedPick<Entry> pick;
  float r = random.Value() * totalWeight;
  const Entry* lastWeighted = nullptr;
  for (const Entry& entry : entries) {
    const float weight = std::invoke(weightFunction, entry);
    if (weight > 0) lastWeighted = &entry;
    r -= weight;
    if (r <= 0) {
      pick.entry = entry;
      return pick;
    }
  }
  pick.end = WeightedPickEnd::PastTheEnd;
  if (lastWeighted != nullptr) pick.entry = *lastWeighted;
  return pick;
}

}  // namespace melodeck
