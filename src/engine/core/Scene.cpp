/*
 * Lists a scene's living root objects, and destroys the scene where GameObject is a complete type.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> result;
  result.reserve(roots_.size());
  for (const auto& r : roots_) {
    if (r->alive()) result.push_back(r.get());
  }
  return result;
}

}  // namespace engine
