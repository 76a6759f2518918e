#pragma once

#include <memory>

#include "devtools/input/ISimulatedAction.h"

namespace melodeck {

// An endless stream of simulated single actions, one per request: a random user for a driver that
// applies one action per app frame.
class ISimulatedActionGenerator {
 public:
  virtual ~ISimulatedActionGenerator() = default;
  [[nodiscard]] virtual std::unique_ptr<ISimulatedAction> GetNextAction() = 0;
};

}  // namespace melodeck
