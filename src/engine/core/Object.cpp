/*
 * Gives each object an instance id and an alive token shared with its handles, and routes
 * destruction. Destroy queues the object on the current engine, or destroys it at once when there
 * is none. DestroyImmediate picks the Lifecycle overload by the object's dynamic type.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
// Atomic, so objects made on different threads still get different ids.
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++) {}
Object::Object(std::string name) : name_(name), instanceId_(nextInstanceId++) {}
Object::Object(const Object& other) : name_(other.name_), instanceId_(nextInstanceId++) {}
Object::~Object() { MarkDead(); }

const std::shared_ptr<detail::Life>& Object::lifeToken() const {
  if (!life_) {
    life_ = std::make_shared<detail::Life>();
    // A token first asked for after death starts as not alive, so a new handle to a dead object is
    // null from the beginning.
    life_->alive = !dead_;
  }
  return life_;
}

void Object::MarkDead() {
  dead_ = true;
  if (life_) life_->alive = false;
}

void Object::Destroy(Object* object, float delay) {
  if (object == nullptr || !object->alive()) return;
  if (Engine* e = Engine::Current()) {
    e->QueueDestroy(object, delay);
  } else {
    DestroyImmediate(object);
  }
}

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr || !object->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    Lifecycle::DestroyNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    Lifecycle::DestroyNow(*c);
  } else {
    Debug::LogError("DestroyImmediate: only GameObjects and Components can be destroyed");
  }
}

}  // namespace engine
