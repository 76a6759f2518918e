/*
 * Drives components through Awake, OnEnable, Start, the updates, OnDisable and OnDestroy. The
 * flags awoken_, enabledState_ and started_ decide which callback may run, and each changes before
 * its callback, so one that throws or re-enters these functions is not run twice. The tree
 * functions apply a transition to an object and its active descendants. The DestroyNow overloads
 * finish the callbacks before they release memory.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

namespace engine {

template <class F>
void Lifecycle::Guard(Component& c, F&& f) {
  try {
    f();
  } catch (...) {
    Debug::LogException(std::current_exception(), &c);
  }
}

void Lifecycle::Wake(Component& c) {
  if (!c.alive() || !c.gameObject().activeInHierarchy()) return;
  Engine* e = Engine::Current();
  if (e != nullptr && e->constructing()) {
    // Returns with awoken_ still false, so a later Wake does the full work.
    e->QueueWake(&c);
    return;
  }
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard(c, [&] { c.Awake(); });
  }
  // Enable tests all conditions again, because Awake may have disabled the component or
  // deactivated its object.
  Enable(c);
}

void Lifecycle::Enable(Component& c) {
  if (!c.alive() || !c.awoken_ || !c.enabled_ || c.enabledState_ || !c.gameObject().activeInHierarchy()) {
    // Not woken yet: Wake runs Awake first (and is queued during construction).
    if (c.alive() && !c.awoken_ && c.enabled_) Wake(c);
    return;
  }
  c.enabledState_ = true;
  Guard(c, [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  Guard(c, [&] { c.OnDisable(); });
}

void Lifecycle::ActivateTree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  // Components of this object first, then the children that are active themselves.
  for (size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    if (!root.activeInHierarchy()) return;  // a callback deactivated it again
    if (!c.awoken_) Wake(c);
    else Enable(c);
  }
  // Indexed, with the size read afresh: a callback may add to the vector, which would invalidate
  // an iterator.
  for (size_t i = 0; i < root.children_.size(); ++i) {
    GameObject& child = *root.children_[i];
    if (child.activeSelf()) ActivateTree(child);
  }
}

void Lifecycle::DeactivateTree(GameObject& root) {
  Engine* e = Engine::Current();
  for (size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    Disable(c);
    if (e != nullptr) e->routines().StopAll(&c);
  }
  for (size_t i = 0; i < root.children_.size(); ++i) {
    GameObject& child = *root.children_[i];
    // Children that are not active themselves were already inactive in the hierarchy, so they have
    // nothing to disable.
    if (child.activeSelf()) DeactivateTree(child);
  }
}

void Lifecycle::DestroyNow(Component& c) {
  if (!c.alive()) return;
  GameObject& go = c.gameObject();
  if (&c == &go.transform()) {
    Debug::LogError("Destroying the Transform component is not permitted; destroy the GameObject instead", &go);
    return;
  }
  Disable(c);
  if (Engine* e = Engine::Current()) e->routines().StopAll(&c);
  // A component that never woke gets no OnDestroy.
  if (c.awoken_) Guard(c, [&] { c.OnDestroy(); });
  // Marked before the erase, so handles already read as null while the destructor runs.
  c.MarkDead();
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Lifecycle::DestroyNow(GameObject& object) {
  if (!object.alive()) return;
  object.destroyQueued_ = true;
  if (object.activeInHierarchy()) DeactivateTree(object);
  std::vector<GameObject*> tree;
  object.ForEachInHierarchy([&](GameObject& o) { tree.push_back(&o); });
  Engine* e = Engine::Current();
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (e != nullptr) e->routines().StopAll(&c);
      if (c.alive() && c.awoken_ && &c != o->transform_) Guard(c, [&] { c.OnDestroy(); });
    }
  }
  // Marking waits until the OnDestroy calls for the whole tree are done, so that those callbacks
  // can still follow handles to other objects in it.
  for (GameObject* o : tree) {
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
  // Release the subtree from whoever owns it.
  Transform* parent = object.transform().parent();
  // A child is owned by its parent's list, a root by its scene.
  auto& owner = parent ? parent->gameObject().children_ : object.scene_->roots_;
  auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != owner.end()) {
    // Ownership is taken out of the list first, so the destructors run at the end of this block,
    // when the list is consistent again.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    owner.erase(it);
  }
}

void Lifecycle::Start(Component& c) {
  // started_ is not reset here, so a component that is disabled and enabled again does not start a
  // second time.
  if (c.started_ || !c.enabledState_) return;
  c.started_ = true;
  Guard(c, [&] { c.Start(); });
}

void Lifecycle::Update(Component& c) {
  // No update comes before Start, even when the component is already enabled.
  if (!c.started_ || !c.enabledState_) return;
  Guard(c, [&] { c.Update(); });
}

void Lifecycle::LateUpdate(Component& c) {
  if (!c.started_ || !c.enabledState_) return;
  Guard(c, [&] { c.LateUpdate(); });
}

}  // namespace engine
