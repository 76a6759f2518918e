/*
 * Holds the typed half of object and component handling: building an object with a chosen
 * transform type, adding components, and searching by type. Creation and adding end in
 * non-template functions, while searches walk components_ and children_ with dynamic_cast, so T
 * may also be a base class or an interface. Components that are no longer alive are skipped. The
 * Component versions forward to the owning object.
 */
#pragma once

// Template bodies of GameObject and Component; included by Transform.h once all three are complete.

#include <type_traits>
#include <vector>

namespace engine {

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  return Attach(std::move(object), std::make_unique<TTransform>(), parent);
}

namespace detail {

// True when T itself declares Clone rather than inheriting a base's.
template <class T>
inline constexpr bool DeclaresOwnClone = std::is_same_v<decltype(&T::Clone), std::unique_ptr<Component> (T::*)() const>;

// A component whose members cannot be copied (a list of unique_ptr, say) must say so by deleting
// its copy constructor, or this fails to compile.
template <class T>
std::unique_ptr<Component> CopyAs(const Component& original) {
  // The cast is unchecked, so original must really be a T; AddComponent registers this function
  // under typeid(T) to keep that pairing.
  return std::make_unique<T>(static_cast<const T&>(original));
}

}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  if constexpr (!detail::DeclaresOwnClone<T> && std::is_copy_constructible_v<T>) {
    // The static makes registration run once for each combination of T and Args, not on each add.
    // The comma expression gives the call a bool to initialise it with.
    [[maybe_unused]] static const bool registered = (RegisterCopier(typeid(T), &detail::CopyAs<T>), true);
  }
  return static_cast<T*>(AddComponentInternal(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->alive()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  for (const auto& c : components_) {
    if (c->alive()) {
      if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
    }
  }
  return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search of its whole subtree, and the recursion repeats this test
  // at each child.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  // Depth first: the first child's entire subtree is searched before the second child is looked
  // at.
  for (const auto& child : children_) {
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  if (!includeInactive && !activeInHierarchy()) return result;
  for (auto* t : GetComponents<T>()) result.push_back(t);
  for (const auto& child : children_) {
    for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) result.push_back(t);
  }
  return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  // The walk starts at this object, so its own component wins over an ancestor's. Unlike the
  // searches downwards, an inactive object is only stepped over and the walk goes on above it.
  for (const GameObject* o = this; o != nullptr; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (includeInactive || o->activeInHierarchy()) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
  }
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    // The visit is not cut short here, so the null test is what keeps the first match; later
    // objects are visited but not searched.
    if (found == nullptr && (includeInactive || o.activeInHierarchy())) found = o.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> result;
  ForEachLoadedObject([&](GameObject& o) {
    if (includeInactive || o.activeInHierarchy()) {
      for (auto* t : o.GetComponents<T>()) result.push_back(t);
    }
  });
  return result;
}

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
