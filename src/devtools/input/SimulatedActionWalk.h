#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "devtools/input/ISimulatedAction.h"

namespace melodeck {

// One walk of a compound action: its single actions in order, one per Next, then none. A walk
// cannot be rewound; walking the compound again starts a new one.
class SimulatedActionWalk {
 public:
  using Step = std::function<std::unique_ptr<ISimulatedAction>()>;

  explicit SimulatedActionWalk(Step next) : next_(std::move(next)) {}
  // A walk over a fixed list.
  [[nodiscard]] static SimulatedActionWalk Of(std::vector<std::unique_ptr<ISimulatedAction>> actions);
  [[nodiscard]] static SimulatedActionWalk Empty();

  // The next action, or none once the walk has ended.
  [[nodiscard]] std::unique_ptr<ISimulatedAction> Next();

 private:
  Step next_;
  bool ended_ = false;
};

// A short sequence of single actions (a click is a press, idle frames and a release).
class ISimulatedCompoundAction {
 public:
  virtual ~ISimulatedCompoundAction() = default;
  [[nodiscard]] virtual SimulatedActionWalk Walk() const = 0;
};

}  // namespace melodeck
