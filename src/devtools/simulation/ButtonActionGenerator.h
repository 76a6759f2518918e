#pragma once

#include <functional>
#include <memory>

#include "devtools/simulation/ButtonActionsDefinitions.h"
#include "devtools/simulation/CompoundWalker.h"
#include "devtools/simulation/ISimulatedActionGenerator.h"

namespace melodeck {

// Weighted compounds of the button table, random clicks on free UI controls among them, each
// played to its end before the next is chosen; the table's dependencies keep presses and
// releases paired.
class ButtonActionGenerator final : public ISimulatedActionGenerator {
 public:
  // The random UI click uses the camera of the scene object "UI Camera".
  explicit ButtonActionGenerator(Functional::RandomSource& random);
  ButtonActionGenerator(Functional::RandomSource& random, engine::Camera* uiCamera);

  [[nodiscard]] std::unique_ptr<ISimulatedAction> GetNextAction() override;

  [[nodiscard]] const ButtonActionsDefinitions& actions() const { return actions_; }

 private:
  std::shared_ptr<const ISimulatedCompoundAction> ChooseCompound();

  ButtonActionsDefinitions actions_;
  std::function<float(const ActionAndWeightCompound&)> weightFunction_;
  CompoundWalker activeActions_;
  Functional::RandomSource& random_;
};

}  // namespace melodeck
