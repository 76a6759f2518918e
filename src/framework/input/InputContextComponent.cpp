/*
 * Ties an input context to the life of a game object. Awake copies the settings into the context,
 * lets the mappers add their listeners and may then ask the manager to take it in. OnEnable and
 * OnDisable do the same joining and leaving when autoEnableAndDisable is set, and OnDestroy
 * withdraws the context for good.
 */
#include "framework/input/InputContextComponent.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/input/IInputMapper.h"
#include "framework/input/InputContextManager.h"

namespace melodeck {

void InputContextComponent::Awake() {
  Context->SetCreator(engine::Ref<engine::Object>(&gameObject()));
  // subPriority separates contexts on the same level: Level2 with a subPriority of 5 gives 205.
  Context->SetPriority(static_cast<int>(priority) + subPriority);
  Context->SetExclusive(isExclusive);
  for (const auto& entry : inputMappers) {
    engine::Component* c = entry.get();
    if (c == nullptr) continue;
    if (auto* mapper = dynamic_cast<IInputMapper*>(c)) {
      mapper->Register(*Context);
    } else {
      engine::Debug::LogError(c->gameObject().name() + " does not implement IInputMapper", c);
    }
  }
  // Comes last, so the context has its priority, exclusivity and listeners before it joins.
  if (enableOnAwake) Enable();
}

void InputContextComponent::OnEnable() {
  if (autoEnableAndDisable) Enable();
}

void InputContextComponent::OnDisable() {
  if (autoEnableAndDisable) Disable();
}

void InputContextComponent::OnDestroy() {
  // A destroyed owner's context must not stay among the active ones (its listeners are gone).
  InputContextManager::DiscardContext(Context);
}

// Repeated calls are harmless: the manager ignores a context that is already active or waiting to
// join.
void InputContextComponent::Enable() { InputContextManager::AddContext(Context); }
void InputContextComponent::Disable() { InputContextManager::RemoveContext(Context); }

bool InputContextComponent::IsBeingProcessed() const { return InputContextManager::IsBeingProcessed(Context.get()); }

void InputContextComponent::CollectMappers() {
  if (!mappersParent) return;
  auto skip = [this](engine::Transform& t) {
    for (auto* other : t.gameObject().GetComponents<InputContextComponent>()) {
      // Another InputContextComponent owns the mappers below it, so its subtree is left out; this
      // component itself does not stop the walk.
      if (other != this) return true;
    }
    return false;
  };
  for (engine::Transform& t : IterateChildrenRecursively(*mappersParent, true, skip)) {
    for (auto* c : t.gameObject().GetComponents<engine::Component>()) {
      if (dynamic_cast<IInputMapper*>(c) != nullptr) inputMappers.emplace_back(c);
    }
  }
}

TransformWalk InputContextComponent::IterateChildrenRecursively(engine::Transform& transform, bool includeSelf,
                                                                TransformWalk::Filter skip) {
  TransformWalk::Filter accept;
  // The walk takes a test for nodes to accept, so skip is inverted; without a skip, accept stays
  // empty.
  if (skip) accept = [skip = std::move(skip)](engine::Transform& t) { return !skip(t); };
  return TransformWalk(transform, includeSelf, std::move(accept), TransformWalk::Rejected::SkipSubtree);
}

}  // namespace melodeck
