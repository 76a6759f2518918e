#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "devtools/input/SimulatedActionWalk.h"

namespace melodeck {

// Plays one compound to its end, one action per request, before it asks for the next compound.
class CompoundWalker {
 public:
  // The next compound to walk; null when there is none.
  using ChooseCompound = std::function<std::shared_ptr<const ISimulatedCompoundAction>()>;

  // The next action of the walk in progress, or of new walks; an idle action when a choice
  // gives no compound. A compound whose walk is empty (a button press with no free control) is
  // followed by the next choice in the same request.
  [[nodiscard]] std::unique_ptr<ISimulatedAction> Next(const ChooseCompound& choose);
  [[nodiscard]] bool InProgress() const { return activeActions_.has_value(); }

 private:
  // Holds the walked compound alive: a walk may refer to it.
  std::shared_ptr<const ISimulatedCompoundAction> activeCompound_;
  std::optional<SimulatedActionWalk> activeActions_;
};

}  // namespace melodeck
