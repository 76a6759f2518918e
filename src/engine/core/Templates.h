#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// Object templates are builder functions registered under their resource path
// ("Dialogs/Confirmation Dialog"). Instantiating one builds the object, then wakes its components.
class Templates {
 public:
  using Builder = std::function<GameObject*(Transform* parent)>;

  static void Register(const std::string& path, Builder builder);
  [[nodiscard]] static bool Has(const std::string& path);
  // Throws std::out_of_range naming the path when no template is registered under it.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
  static void Clear();
};

// While alive, components added to objects are not woken; when the outermost scope ends, every
// queued component gets Awake and OnEnable in the order it was added, once its object is active.
class ConstructionScope {
 public:
  ConstructionScope();
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
