#pragma once

namespace engine {

class Component;
class GameObject;

// The lifecycle transitions of components and object trees, with every callback guarded so
// that an exception is logged and the caller goes on.
class Lifecycle {
 public:
  // Awake (once) and OnEnable, when the object is active in the hierarchy; queued while a
  // ConstructionScope is open.
  static void Wake(Component& c);
  static void Enable(Component& c);
  static void Disable(Component& c);
  static void ActivateTree(GameObject& root);
  static void DeactivateTree(GameObject& root);
  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& c);
  static void Start(Component& c);
  static void Update(Component& c);
  static void LateUpdate(Component& c);

 private:
  template <class F>
  static void Guard(Component& c, F&& f);
};

}  // namespace engine
