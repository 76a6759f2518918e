/*
 * Builds, copies, switches and finds the nodes of the scene graph. New nodes pass through Attach,
 * which gives ownership to a parent or to the active scene, and further components pass through
 * AddComponentInternal, which registers and wakes them. Instantiate copies a tree in two passes:
 * CloneTree makes the copies and records each original with its copy, then OnCloned lets
 * components re-point their references. The lookups share one walk over the loaded scenes and skip
 * inactive objects.
 */
#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// The class name of a component, without its namespace, for messages.
std::string TypeNameOf(const Component& component) {
  int status = 0;
  // The demangled text is allocated with malloc, hence std::free. If demangling fails the raw type
  // name is used. As an example, engine::Image becomes Image.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(component).name();
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() {
  // Children first, then components: nothing refers upward while it is torn down.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateWith<Transform>(std::move(name), parent);
}

GameObject* GameObject::Attach(std::unique_ptr<GameObject> object, std::unique_ptr<Transform> transform, Transform* parent) {
  GameObject* go = object.get();
  transform->gameObject_ = go;
  // The transform is installed here and not through AddComponentInternal, so it is neither
  // registered for updates nor woken; marking it awoken records that nothing is left to do. It
  // must be the first component, since CloneTree counts on index 0.
  transform->awoken_ = true;
  transform->set_name(go->name());
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  if (parent != nullptr) {
    go->transform_->parent_ = parent;
    go->scene_ = parent->gameObject().scene_;
    parent->gameObject().children_.push_back(std::move(object));
  } else {
    // With no parent a running engine is required, as Instance() throws without one.
    Scene& scene = Engine::Instance().activeScene();
    go->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
  }
  return go;
}

namespace {
using CopierTable = std::unordered_map<std::type_index, std::unique_ptr<Component> (*)(const Component&)>;
// Both live for the whole program, as the types do.
std::mutex& CopierMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
CopierTable& Copiers() {
  static auto* copiers = new CopierTable;
  return *copiers;
}
}  // namespace

void GameObject::RegisterCopier(const std::type_info& type, Copier copier) {
  std::lock_guard lock(CopierMutex());
  // A type registered again keeps its first copier, since emplace does not overwrite.
  Copiers().emplace(std::type_index(type), copier);
}

GameObject::Copier GameObject::CopierOf(const std::type_info& type) {
  std::lock_guard lock(CopierMutex());
  auto it = Copiers().find(std::type_index(type));
  return it != Copiers().end() ? it->second : nullptr;
}

std::unique_ptr<Component> GameObject::CopyComponent(const Component& original) {
  // A component is always of the type it was added as, so its own type finds its copier.
  const Copier copier = CopierOf(typeid(original));
  std::unique_ptr<Component> copy = copier != nullptr ? copier(original) : original.Clone();
  // A copy of another type would be a slice of the original: never use one.
  if (!copy) return nullptr;
  const Component& made = *copy;
  // If class B derives from A and only A defines Clone, cloning a B yields an A. The types differ,
  // so null is returned and CloneTree reports the component as left out.
  if (typeid(made) != typeid(original)) return nullptr;
  return copy;
}

GameObject* GameObject::CloneTree(const GameObject& original, Transform* parent, std::map<const Object*, Object*>& map) {
  auto transform = original.transform_->Clone();
  std::unique_ptr<Transform> t(static_cast<Transform*>(transform.release()));
  std::unique_ptr<GameObject> object(new GameObject(original.name()));
  object->layer_ = original.layer_;
  object->tag_ = original.tag_;
  // Set before components are added, so they are woken against the right activity state.
  object->activeSelf_ = original.activeSelf_;
  GameObject* copy = Attach(std::move(object), std::move(t), parent);
  map[&original] = copy;
  map[original.transform_] = copy->transform_;
  // Starts at 1 because the transform at index 0 was already copied above.
  for (size_t i = 1; i < original.components_.size(); ++i) {
    const Component& c = *original.components_[i];
    if (!c.alive()) continue;
    auto cloned = CopyComponent(c);
    if (!cloned) {
      Debug::LogError("Instantiate: the " + TypeNameOf(c) + " of '" + original.name() + "' cannot be copied and was left out");
      continue;
    }
    // Recorded so that OnCloned can later translate a reference to the original component.
    map[&c] = copy->AddComponentInternal(std::move(cloned));
  }
  for (const auto& child : original.children_) {
    if (child->alive()) CloneTree(*child, copy->transform_, map);
  }
  return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  // Declared first so that it ends last, after OnCloned has re-pointed the references.
  ConstructionScope scope;
  std::map<const Object*, Object*> map;
  GameObject* copy = CloneTree(original, parent, map);
  copy->set_name(original.name() + "(Clone)");
  // Restores the original's position and rotation under the new parent. Scale is not adjusted.
  if (worldPositionStays && parent != nullptr) {
    Transform& t = copy->transform();
    t.set_position(original.transform().position());
    t.set_rotation(original.transform().rotation());
  }
  // A separate pass, because a component may refer to one that is copied after it. The map is
  // ordered by address, so OnCloned cannot count on other components having been handled first. It
  // also holds objects, which the cast filters out.
  for (auto& [from, to] : map) {
    if (auto* c = dynamic_cast<Component*>(to)) c->OnCloned(map);
  }
  return copy;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr;) {
    if (!o->activeSelf_) return false;
    // Climbs through the parent transforms, so a single inactive ancestor is enough to make the
    // answer false.
    Transform* p = o->transform_->parent();
    o = p ? &p->gameObject() : nullptr;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  Transform* p = transform_->parent();
  bool parentActive = p == nullptr || p->gameObject().activeInHierarchy();
  activeSelf_ = value;
  // Under an inactive parent only the flag changes. If A is inactive and its child B is set
  // active, B.activeSelf() becomes true while B stays inactive in the hierarchy, so there is
  // nothing to switch on.
  if (!parentActive) return;
  if (value) Lifecycle::ActivateTree(*this);
  else Lifecycle::DeactivateTree(*this);
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner must be set before Wake, because transform(), tag() and gameObject() dereference it.
  c->gameObject_ = this;
  c->set_name(name());
  components_.push_back(std::move(component));
  Engine& engine = Engine::Instance();
  // The update flag is read once, here, so it has to be settled in the component's constructor.
  // Registering before Wake keeps this component ahead of those its Awake may add.
  if (c->receivesUpdates_) engine.RegisterBehaviour(c);
  Lifecycle::Wake(*c);
  return c;
}

void GameObject::ForEachInHierarchy(const std::function<void(GameObject&)>& visit) {
  visit(*this);
  // Index loop: a visitor may add children.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(visit);
}

void GameObject::ForEachLoadedObject(const std::function<void(GameObject&)>& visit) {
  Engine* e = Engine::Current();
  if (e == nullptr) return;
  e->ForEachLoadedScene([&](Scene& scene) {
    // Indexed because a visitor may add roots. A dead root is skipped with its whole subtree;
    // under a live root, dead objects are skipped one by one.
    for (size_t i = 0; i < scene.roots_.size(); ++i) {
      GameObject* root = scene.roots_[i].get();
      if (root->alive()) root->ForEachInHierarchy([&](GameObject& o) {
        if (o.alive()) visit(o);
      });
    }
  });
}

GameObject* GameObject::Find(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    std::string path = name;
    bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.erase(0, 1);
    // Splits off the first segment: "Menu/Panel/Button" gives "Menu" and "Panel/Button". "/Menu"
    // gives "Menu" and an empty rest, and matches only a root object, while without the leading
    // slash the first segment may match at any depth.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject& o) {
      // The walk cannot be stopped early, so later visits return at once after a match. An object
      // with the right first name but no such path below it leaves the search open for the next
      // one.
      if (found || o.name() != first || !o.activeInHierarchy()) return;
      if (rooted && o.transform().parent() != nullptr) return;
      if (rest.empty()) {
        found = &o;
      } else if (Transform* t = o.transform().Find(rest); t && t->gameObject().activeInHierarchy()) {
        found = &t->gameObject();
      }
    });
    return found;
  }
  GameObject* found = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    if (!found && o.tag_.str() == tag && o.activeInHierarchy()) found = &o;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  // Results follow the walk: active scene first, parents before children. No match gives an empty
  // vector.
  std::vector<GameObject*> result;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.tag_.str() == tag && o.activeInHierarchy()) result.push_back(&o);
  });
  return result;
}

}  // namespace engine
