/*
 * Turns each fixed compound action into a walk over single actions. Every Walk builds a new list
 * from the fields as they stand at that moment, so a compound can be walked repeatedly. One covers
 * the single-step compounds, while AppendClick lays out press, wait and release for the clicks.
 */
#include "devtools/input/SimulatedCompoundActions.h"

#include <memory>

#include "devtools/input/SimulatedActions.h"

namespace melodeck {

namespace {

using Actions = std::vector<std::unique_ptr<ISimulatedAction>>;

SimulatedActionWalk One(std::unique_ptr<ISimulatedAction> action) {
  // The list is filled by push_back because a braced initializer would have to copy the
  // unique_ptr.
  Actions actions;
  actions.push_back(std::move(action));
  return SimulatedActionWalk::Of(std::move(actions));
}

// With framesToWait 2 the list gains press, idle, idle, release; with zero or a negative count the
// release directly follows the press.
void AppendClick(Actions& actions, std::unique_ptr<ISimulatedAction> down, int32_t framesToWait,
                 std::unique_ptr<ISimulatedAction> up) {
  actions.push_back(std::move(down));
  for (int32_t i = 0; i < framesToWait; ++i) actions.push_back(std::make_unique<DoNothingAction>());
  actions.push_back(std::move(up));
}

}  // namespace

SimulatedActionWalk MouseMoveCompoundAction::Walk() const { return One(std::make_unique<MouseMoveAction>(position, random_)); }
SimulatedActionWalk MouseDownCompoundAction::Walk() const { return One(std::make_unique<MouseDownAction>(mouseButton)); }
SimulatedActionWalk MouseUpCompoundAction::Walk() const { return One(std::make_unique<MouseUpAction>(mouseButton)); }
SimulatedActionWalk KeyDownCompoundAction::Walk() const { return One(std::make_unique<KeyDownAction>(keyCodes)); }
SimulatedActionWalk KeyUpCompoundAction::Walk() const { return One(std::make_unique<KeyUpAction>(keyCodes)); }

SimulatedActionWalk MouseClickAction::Walk() const {
  Actions actions;
  AppendClick(actions, std::make_unique<MouseDownAction>(mouseButton), framesToWait, std::make_unique<MouseUpAction>(mouseButton));
  return SimulatedActionWalk::Of(std::move(actions));
}

SimulatedActionWalk MouseClickAtPosAction::Walk() const {
  Actions actions;
  // The move has to come before the press, or the click would land wherever the pointer was.
  actions.push_back(std::make_unique<MouseMoveAction>(position));
  AppendClick(actions, std::make_unique<MouseDownAction>(button), framesToWait, std::make_unique<MouseUpAction>(button));
  return SimulatedActionWalk::Of(std::move(actions));
}

SimulatedActionWalk KeyClickAction::Walk() const {
  Actions actions;
  AppendClick(actions, std::make_unique<KeyDownAction>(keyCodes), framesToWait, std::make_unique<KeyUpAction>(keyCodes));
  return SimulatedActionWalk::Of(std::move(actions));
}

}  // namespace melodeck
