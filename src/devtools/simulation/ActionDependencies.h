#pragma once

#include <vector>

#include "devtools/simulation/WeightedAction.h"

namespace melodeck {

// What choosing an entry does to the button generator's choices: the entries it takes away, then
// the entries it makes possible.
struct ActionDependencies {
  std::vector<ActionAndWeightCompound> Add;
  std::vector<ActionAndWeightCompound> Remove;
};

}  // namespace melodeck
