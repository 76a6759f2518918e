#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Scene;

// Scenes are C++ builders registered by name. Loading one replaces the active scene: every
// object not kept alive with DontDestroyOnLoad is destroyed, then the builder fills the new one.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void RegisterScene(const std::string& name, Builder builder);
  [[nodiscard]] static bool IsRegistered(const std::string& name);
  // Starts loading; the scene is swapped in at the end of the next frame that allows it.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  [[nodiscard]] static Scene& GetActiveScene();

  // Run before the active scene is unloaded, and after a scene has loaded, in subscription order.
  static int AddBeforeUnload(std::function<void(Scene&)> callback);
  static void RemoveBeforeUnload(int id);
  static int AddSceneLoaded(std::function<void(Scene&)> callback);
  static void RemoveSceneLoaded(int id);
};

}  // namespace engine
