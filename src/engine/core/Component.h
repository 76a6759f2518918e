#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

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

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  // Components that never need Update, LateUpdate or Start (transforms, renderers) clear this
  // in their constructor so the frame loop skips them.
  bool receivesUpdates_ = true;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Lifecycle;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // between OnEnable and OnDisable
  bool destroyQueued_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"
