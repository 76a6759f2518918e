#pragma once

#include <memory>

#include "devtools/input/ISimulatedAction.h"
#include "devtools/input/SimulatedActionWalk.h"

namespace melodeck {

// A weighted entry of a generator's choices. Each action object is made once and reused in every
// list, set and table, so two entries are the same entry when their weights are equal and they
// hold the same action object.
template <class Action>
struct WeightedAction {
  float weight = 0;
  std::shared_ptr<const Action> action;

  bool operator==(const WeightedAction& other) const { return weight == other.weight && action == other.action; }
  bool operator<(const WeightedAction& other) const {
    if (action != other.action) return action.get() < other.action.get();
    return weight < other.weight;
  }
};

using ActionAndWeight = WeightedAction<ISimulatedAction>;
using ActionAndWeightCompound = WeightedAction<ISimulatedCompoundAction>;

}  // namespace melodeck
