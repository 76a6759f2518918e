#pragma once

#include <memory>
#include <string>

#include "engine/core/InternedString.h"

namespace engine {

namespace detail {
// Shared between an object and every handle to it; cleared when the object is destroyed.
struct Life {
  bool alive = true;
};
}  // namespace detail

// Base of everything that lives in a scene: a name and an alive token that handles test.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  [[nodiscard]] const std::string& name() const { return name_.str(); }
  void set_name(const std::string& name) { name_ = InternedString(name); }
  [[nodiscard]] int GetInstanceID() const { return instanceId_; }
  [[nodiscard]] bool alive() const { return !dead_; }
  // Made on first use: most objects are never held by a handle.
  [[nodiscard]] const std::shared_ptr<detail::Life>& lifeToken() const;

  // Destroys a GameObject or a Component at the end of the frame (after `delay` seconds of game time).
  static void Destroy(Object* object, float delay = 0.0f);
  // Destroys at once, running OnDisable and OnDestroy now.
  static void DestroyImmediate(Object* object);

 protected:
  // A copy is a new object: same name, its own id and alive token.
  Object(const Object& other);
  friend class Lifecycle;
  friend class Engine;
  void MarkDead();
  // Drops the alive token when no handle shares it; the next handle makes a new one.
  void ShedUnsharedLifeToken() {
    if (life_.use_count() == 1) life_.reset();
  }

 private:
  InternedString name_;
  mutable std::shared_ptr<detail::Life> life_;
  int instanceId_;
  bool dead_ = false;
};

}  // namespace engine
