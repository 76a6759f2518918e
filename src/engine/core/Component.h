#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Component;

// Originals and their copies, for components that refer into the hierarchy being cloned.
using CloneMap = std::map<const Object*, Object*>;

// A component attached to a GameObject, with the lifecycle callbacks the frame loop calls:
// Awake, OnEnable, Start (before the first Update), Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] const std::string& tag() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  [[nodiscard]] bool isActiveAndEnabled() const { return enabledState_; }

  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;

  // Runs the routine up to its first yield now; it then resumes once per frame while this
  // component's object is active. Routines stop when the object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // A copy for GameObject::Instantiate; components that cannot be copied return null. A component
  // whose class does not declare its own is copied as its own type by the copy function
  // AddComponent derives from that type.
  [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a whole hierarchy was copied: re-point references that lead into the original.
  virtual void OnCloned(const CloneMap& map) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  // Copies the settings (enabled, update flag), not the place in a scene or the lifecycle state.
  Component(const Component& other);

  // Remaps a handle into the cloned hierarchy when it pointed into the original.
  template <class T>
  static void Remap(Ref<T>& ref, const CloneMap& map) {
    if (auto it = map.find(ref.get()); it != map.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
  }

  // Components that never need Update, LateUpdate or Start (transforms, renderers) clear this
  // in their constructor so the frame loop skips them.
  bool receivesUpdates_ = true;

  // The object's world placement changed (its transform or a parent's) after the transform was
  // armed with Transform::ArmMoveWatch().
  virtual void OnWorldMoved() {}

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class Lifecycle;
  friend class RoutineRunner;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // between OnEnable and OnDisable
  bool destroyQueued_ = false;
  GameObject* gameObject_ = nullptr;
  // The runner's routines started here, so that stopping them visits only these; made by the
  // first routine, as most components never start one.
  std::unique_ptr<std::vector<std::shared_ptr<RoutineState>>> routineStates_;
};

// Gives a copyable component its Clone: `class Foo : public Clonable<Foo> { ... };`.
template <class Derived, class Base = Component>
class Clonable : public Base {
 public:
  using Base::Base;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine

#include "engine/core/GameObject.h"
