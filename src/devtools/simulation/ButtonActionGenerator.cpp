/*
 * Picks weighted compounds and hands out their single actions one at a time. GetNextAction passes
 * ChooseCompound to the walker, which calls it when it needs another compound. A choice changes
 * the set of possible entries at once, before the compound has been played.
 */
#include "devtools/simulation/ButtonActionGenerator.h"

#include "devtools/simulation/ChooseWeighted.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"

namespace melodeck {

namespace {
engine::Camera* FindUiCamera() {
  engine::GameObject* object = engine::GameObject::Find("UI Camera");
  // A missing object or component gives a null camera, which is passed on to the button table.
  return object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

ButtonActionGenerator::ButtonActionGenerator(Functional::RandomSource& random)
    : ButtonActionGenerator(random, FindUiCamera()) {}

ButtonActionGenerator::ButtonActionGenerator(Functional::RandomSource& random, engine::Camera* uiCamera)
    : actions_(random, uiCamera),
      weightFunction_([](const ActionAndWeightCompound& entry) { return entry.weight; }),
      random_(random) {}

std::shared_ptr<const ISimulatedCompoundAction> ButtonActionGenerator::ChooseCompound() {
  WeightedActionSet<ActionAndWeightCompound>& possible = actions_.PossibleActions;
  const auto pick = ChooseWeighted(possible, weightFunction_, possible.TotalWeight(), random_);
  if (pick.end == WeightedPickEnd::PastTheEnd) engine::Debug::Log("wa");
  // Entries without dependencies leave the choices as they are. For the others, a chosen press
  // goes out and its release comes in, so the next choice can't press the same key again.
  if (auto it = actions_.ActionDependencies.find(pick.entry); it != actions_.ActionDependencies.end()) {
    for (const ActionAndWeightCompound& entry : it->second.Remove) possible.Remove(entry);
    for (const ActionAndWeightCompound& entry : it->second.Add) possible.Add(entry);
  }
  return pick.entry.action;
}

std::unique_ptr<ISimulatedAction> ButtonActionGenerator::GetNextAction() {
  return activeActions_.Next([this] { return ChooseCompound(); });
}

}  // namespace melodeck
