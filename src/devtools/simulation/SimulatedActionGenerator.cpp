/*
 * Draws one action per request, by weight, from a set that changes with each press and release.
 * The set starts with the mouse move and the presses, as nothing is held yet. GetNextAction picks
 * an entry, exchanges it with its partner and returns a clone, so the caller owns its action and
 * the tables keep theirs.
 */
#include "devtools/simulation/SimulatedActionGenerator.h"

#include "devtools/input/SimulatedActions.h"
#include "devtools/simulation/ChooseWeighted.h"
#include "devtools/simulation/PairExchange.h"

namespace melodeck {

namespace {

using engine::KeyCode;

template <class Action, class... Args>
ActionAndWeight Entry(float weight, Args&&... args) {
  return {weight, std::make_shared<const Action>(std::forward<Args>(args)...)};
}

}  // namespace

SimulatedActionGenerator::SimulatedActionGenerator(Functional::RandomSource& random)
    : weightFunction_([](const ActionAndWeight& entry) { return entry.weight; }), random_(random) {
  // Position i of both lists must name the same key or button with the same weight: the exchange
  // goes by position, and totalWeight_ is not computed again. It stays at 5 + 5 + 4 × 1 = 14.
  downActions_ = {Entry<MouseDownAction>(5, 0), Entry<KeyDownAction>(1, std::vector{KeyCode::Delete}),
                  Entry<KeyDownAction>(1, std::vector{KeyCode::Escape}),
                  Entry<KeyDownAction>(1, std::vector{KeyCode::LeftControl}),
                  Entry<KeyDownAction>(1, std::vector{KeyCode::LeftShift})};
  upActions_ = {Entry<MouseUpAction>(5, 0), Entry<KeyUpAction>(1, std::vector{KeyCode::Delete}),
                Entry<KeyUpAction>(1, std::vector{KeyCode::Escape}), Entry<KeyUpAction>(1, std::vector{KeyCode::LeftControl}),
                Entry<KeyUpAction>(1, std::vector{KeyCode::LeftShift})};
  possibleActions_.Add(Entry<MouseMoveAction>(5, std::nullopt, &random_));
  for (const ActionAndWeight& entry : downActions_) possibleActions_.Add(entry);
  totalWeight_ = possibleActions_.TotalWeight();
}

std::unique_ptr<ISimulatedAction> SimulatedActionGenerator::GetNextAction() {
  const auto pick = ChooseWeighted(possibleActions_, weightFunction_, totalWeight_, random_);
  if (!pick.entry.action) return std::make_unique<DoNothingAction>();
  ExchangePair(possibleActions_, pick.entry, downActions_, upActions_);
  return pick.entry.action->Clone();
}

}  // namespace melodeck
