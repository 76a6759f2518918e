#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;

// A node of the scene graph: a name, activity, layer and tag, a transform, components and
// ordered children. A scene owns its root objects; an object owns its children and components.
class GameObject : public Object {
 public:
  // Creates a root object in the active scene, or a child of `parent`.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The same with a transform of type TTransform (a RectTransform for UI objects).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  // A deep copy of `original` and its children (the root named with "(Clone)" as the engine
  // does), under `parent`. Each component is copied as its own type; one that cannot be copied is
  // left out with a logged error.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

  ~GameObject() override;

  [[nodiscard]] Transform& transform() const { return *transform_; }
  [[nodiscard]] Scene* scene() const { return scene_; }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const;
  void SetActive(bool value);

  [[nodiscard]] int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }
  [[nodiscard]] const std::string& tag() const { return tag_.str(); }
  void set_tag(const std::string& tag) { tag_ = InternedString(tag); }
  [[nodiscard]] bool CompareTag(const std::string& tag) const { return tag_.str() == tag; }
  [[nodiscard]] bool destroyQueued() const { return destroyQueued_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Depth-first over this object and its descendants, parents before children.
  void ForEachInHierarchy(const std::function<void(GameObject&)>& visit);

  // Searches the loaded scenes (active objects only), as the engine's lookups do.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Lifecycle;
  friend class Object;

  explicit GameObject(std::string name);
  static GameObject* Attach(std::unique_ptr<GameObject> object, std::unique_ptr<Transform> transform, Transform* parent);
  Component* AddComponentInternal(std::unique_ptr<Component> component);
  // Copies a component of the type it was added as; kept per type, for the types AddComponent
  // copies itself (those without a Clone of their own).
  using Copier = std::unique_ptr<Component> (*)(const Component&);
  static void RegisterCopier(const std::type_info& type, Copier copier);
  [[nodiscard]] static Copier CopierOf(const std::type_info& type);
  static void ForEachLoadedObject(const std::function<void(GameObject&)>& visit);
  // A copy of the component as its own type; null when it cannot be copied.
  [[nodiscard]] static std::unique_ptr<Component> CopyComponent(const Component& original);
  static GameObject* CloneTree(const GameObject& original, Transform* parent, std::map<const Object*, Object*>& map);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // components_[0] is the transform
  std::vector<std::unique_ptr<GameObject>> children_;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  int layer_ = 0;
  InternedString tag_{"Untagged"};
};

}  // namespace engine

#include "engine/core/Transform.h"
