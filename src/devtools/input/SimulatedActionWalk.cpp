/*
 * Hands out actions one by one from a step function until that function first returns none.
 */
#include "devtools/input/SimulatedActionWalk.h"

namespace melodeck {

SimulatedActionWalk SimulatedActionWalk::Of(std::vector<std::unique_ptr<ISimulatedAction>> actions) {
  // Held through shared pointers because std::function needs a copyable callable, which a vector
  // of unique_ptr is not. Copies of the walk therefore share one position.
  auto list = std::make_shared<std::vector<std::unique_ptr<ISimulatedAction>>>(std::move(actions));
  auto index = std::make_shared<size_t>(0);
  return SimulatedActionWalk([list, index]() -> std::unique_ptr<ISimulatedAction> {
    if (*index >= list->size()) return nullptr;
    return std::move((*list)[(*index)++]);
  });
}

SimulatedActionWalk SimulatedActionWalk::Empty() {
  return SimulatedActionWalk([]() -> std::unique_ptr<ISimulatedAction> { return nullptr; });
}

std::unique_ptr<ISimulatedAction> SimulatedActionWalk::Next() {
  if (ended_) return nullptr;
  auto action = next_();
  // Remembered so that the step function is not called again after its first empty result.
  if (!action) ended_ = true;
  return action;
}

}  // namespace melodeck
