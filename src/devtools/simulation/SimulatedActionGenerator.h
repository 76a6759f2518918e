#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "devtools/simulation/ISimulatedActionGenerator.h"
#include "devtools/simulation/WeightedAction.h"
#include "devtools/simulation/WeightedActionSet.h"

namespace melodeck {

namespace Functional {
class RandomSource;
}

// Weighted single actions: random mouse moves, and presses and releases of mouse button 0,
// Delete, Escape, Left Control and Left Shift. A chosen press gives way to its release and the
// release to its press, so nothing is pressed twice or released while up.
class SimulatedActionGenerator final : public ISimulatedActionGenerator {
 public:
  explicit SimulatedActionGenerator(Functional::RandomSource& random);

  [[nodiscard]] std::unique_ptr<ISimulatedAction> GetNextAction() override;

  [[nodiscard]] const WeightedActionSet<ActionAndWeight>& possibleActions() const { return possibleActions_; }
  // The weight of the set at construction; each exchange swaps entries of equal weight.
  [[nodiscard]] float totalWeight() const { return totalWeight_; }
  [[nodiscard]] const std::vector<ActionAndWeight>& downActions() const { return downActions_; }
  [[nodiscard]] const std::vector<ActionAndWeight>& upActions() const { return upActions_; }

 private:
  WeightedActionSet<ActionAndWeight> possibleActions_;
  float totalWeight_ = 0;
  std::function<float(const ActionAndWeight&)> weightFunction_;
  std::vector<ActionAndWeight> downActions_;
  std::vector<ActionAndWeight> upActions_;
  Functional::RandomSource& random_;
};

}  // namespace melodeck
