/*
 * Declares a scene as a name, a handle and an owned root list, which Transform edits directly as a
 * friend.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its root objects, in order.
class Scene {
 public:
  explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Defined in the source file, because destroying roots_ needs the complete GameObject type.
  ~Scene();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int handle() const { return handle_; }
  [[nodiscard]] bool isLoaded() const { return loaded_; }
  [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
  // Counts each entry of roots_, including objects no longer alive, which GetRootGameObjects
  // leaves out.
  [[nodiscard]] int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class Lifecycle;

  std::string name_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
