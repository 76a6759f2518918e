/*
 * Forwards each scene call to the Engine singleton and keeps no state of its own, so these static
 * functions can be called without holding an Engine reference.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  Engine::Instance().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return Engine::Instance().IsRegistered(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return Engine::Instance().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() { return Engine::Instance().activeScene(); }
// Keep the returned id: RemoveBeforeUnload finds the callback by id, since std::function objects
// cannot be compared with each other.
int SceneManager::AddBeforeUnload(std::function<void(Scene&)> cb) { return Engine::Instance().AddBeforeUnload(std::move(cb)); }
void SceneManager::RemoveBeforeUnload(int id) { Engine::Instance().RemoveBeforeUnload(id); }
int SceneManager::AddSceneLoaded(std::function<void(Scene&)> cb) { return Engine::Instance().AddSceneLoaded(std::move(cb)); }
void SceneManager::RemoveSceneLoaded(int id) { Engine::Instance().RemoveSceneLoaded(id); }

}  // namespace engine
