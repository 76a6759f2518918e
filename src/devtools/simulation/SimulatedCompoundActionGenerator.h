#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "devtools/simulation/ButtonActionsDefinitions.h"
#include "devtools/simulation/CompoundWalker.h"
#include "devtools/simulation/ISimulatedActionGenerator.h"

namespace melodeck {

// Weighted compounds of the button table without its random UI click: key and mouse presses,
// releases and clicks, each played to its end before the next is chosen. A chosen press gives
// way to its release and the release to its press.
class SimulatedCompoundActionGenerator final : public ISimulatedActionGenerator {
 public:
  explicit SimulatedCompoundActionGenerator(Functional::RandomSource& random);

  [[nodiscard]] std::unique_ptr<ISimulatedAction> GetNextAction() override;

  [[nodiscard]] const WeightedActionSet<ActionAndWeightCompound>& possibleActions() const { return possibleActions_; }
  [[nodiscard]] const std::vector<ActionAndWeightCompound>& downActions() const { return downActions_; }
  [[nodiscard]] const std::vector<ActionAndWeightCompound>& upActions() const { return upActions_; }

 private:
  std::shared_ptr<const ISimulatedCompoundAction> ChooseCompound();

  // Owns the action objects of the entries below.
  ButtonActionsDefinitions table_;
  WeightedActionSet<ActionAndWeightCompound> possibleActions_;
  std::function<float(const ActionAndWeightCompound&)> weightFunction_;
  CompoundWalker activeActions_;
  std::vector<ActionAndWeightCompound> downActions_;
  std::vector<ActionAndWeightCompound> upActions_;
  Functional::RandomSource& random_;
};

}  // namespace melodeck
