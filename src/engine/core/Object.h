#pragma once

#include <memory>
#include <string>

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

  [[nodiscard]] const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int GetInstanceID() const { return instanceId_; }
  [[nodiscard]] bool alive() const { return life_->alive; }
  [[nodiscard]] const std::shared_ptr<detail::Life>& lifeToken() const { return life_; }

  // Destroys a GameObject or a Component at the end of the frame (after `delay` seconds of game time).
  static void Destroy(Object* object, float delay = 0.0f);
  // Destroys at once, running OnDisable and OnDestroy now.
  static void DestroyImmediate(Object* object);

 protected:
  // A copy is a new object: same name, its own id and alive token.
  Object(const Object& other);
  friend class Lifecycle;
  void MarkDead() { life_->alive = false; }

 private:
  std::string name_;
  int instanceId_;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
