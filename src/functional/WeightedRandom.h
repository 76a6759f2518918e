#pragma once

#include <functional>
#include <vector>

#include "functional/RandomSource.h"

namespace melodeck::Functional {

// Chooses an item with a probability proportional to its weight.
class WeightedRandom {
 public:
  WeightedRandom() = delete;

  // Sums the weights in list order, then chooses with that total.
  template <class T, class Fn>
  [[nodiscard]] static T Choose(const std::vector<T>& items, Fn weightFunction, RandomSource& random = RandomSource::Shared()) {
    float total = 0.0f;
    for (const T& item : items) total += static_cast<float>(std::invoke(weightFunction, item));
    return Choose(items, weightFunction, total, random);
  }

  // r = a uniform value in [0, 1] times `totalWeight`; the first item after whose weight r is
  // at or below 0 is chosen; the default value of T when the list ends first.
  template <class T, class Fn>
  [[nodiscard]] static T Choose(const std::vector<T>& items, Fn weightFunction, float totalWeight,
                                RandomSource& random = RandomSource::Shared()) {
    float r = random.Value() * totalWeight;
    for (const T& item : items) {
      r -= static_cast<float>(std::invoke(weightFunction, item));
      if (r <= 0.0f) return item;
    }
    return T{};
  }
};

}  // namespace melodeck::Functional
