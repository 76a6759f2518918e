/*
 * Feeds a CompoundWalker with compounds drawn by weight from the button table. The walker calls
 * ChooseCompound only when it needs another walk, so a press is exchanged with its release when it
 * is chosen, before its actions have been played.
 */
#include "devtools/simulation/SimulatedCompoundActionGenerator.h"

#include "devtools/simulation/ChooseWeighted.h"
#include "devtools/simulation/PairExchange.h"

namespace melodeck {

SimulatedCompoundActionGenerator::SimulatedCompoundActionGenerator(Functional::RandomSource& random)
    : table_(random, nullptr),
      weightFunction_([](const ActionAndWeightCompound& entry) { return entry.weight; }),
      downActions_(table_.PressEntries()),
      upActions_(table_.ReleaseEntries()),
      random_(random) {
  for (const ActionAndWeightCompound& entry : table_.OneShotEntries()) {
    if (entry != table_.buttonPress) possibleActions_.Add(entry);
  }
  for (const ActionAndWeightCompound& entry : downActions_) possibleActions_.Add(entry);
}

std::shared_ptr<const ISimulatedCompoundAction> SimulatedCompoundActionGenerator::ChooseCompound() {
  // The total is taken anew for each choice, so a press and its release need not weigh the same.
  const auto pick = ChooseWeighted(possibleActions_, weightFunction_, possibleActions_.TotalWeight(), random_);
  if (pick.entry.action) ExchangePair(possibleActions_, pick.entry, downActions_, upActions_);
  return pick.entry.action;
}

std::unique_ptr<ISimulatedAction> SimulatedCompoundActionGenerator::GetNextAction() {
  return activeActions_.Next([this] { return ChooseCompound(); });
}

}  // namespace melodeck
