#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Color.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class Window;

// A service that lives as long as its engine (the render system, ...).
class EngineModule {
 public:
  virtual ~EngineModule() = default;
};

enum class VideoMode { None, Window };

struct EngineOptions {
  VideoMode video = VideoMode::None;
  int width = 1280;
  int height = 800;
  std::string title = "Melodeck";
  // A fixed frame time in seconds; unset uses the measured time between frames.
  std::optional<float> fixedDeltaTime;
  bool vsync = true;
  // Gather SDL events each frame (off for tests that feed Input themselves).
  bool sdlInput = false;
};

// Points in the frame where engine modules hook in, in frame order.
enum class FrameHook { InputModule, AfterLateUpdate, Layout, Render, EndOfFrame };

// The one running engine: scenes and their objects, the frame loop, routines and hooks.
// Frame order: input and clock; input module; Start and Update, then routines; LateUpdate,
// tweens (AfterLateUpdate), end-of-frame routines; layout and render, present; deferred
// destroys, then pending scene activation.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine* Current() { return current_; }
  [[nodiscard]] static Engine& Instance();

  // One frame in the order above.
  void Step();
  // Frames until quit, or `frames` frames when given. Returns the process exit code.
  int Run(std::optional<int> frames = std::nullopt);

  [[nodiscard]] const EngineOptions& options() const { return options_; }
  [[nodiscard]] RoutineRunner& routines() { return routines_; }
  [[nodiscard]] Window* window() const { return window_.get(); }
  [[nodiscard]] Scene& activeScene() const { return *active_; }
  [[nodiscard]] Scene& dontDestroyOnLoadScene() const { return *keep_; }
  [[nodiscard]] long long frame() const { return frame_; }

  int AddHook(FrameHook hook, std::function<void()> callback);
  void RemoveHook(int id);

  // The engine's module of type T, made on first use with T(Engine&); modules are destroyed after
  // the scenes and before the window.
  template <class T>
  T& Module() {
    if (T* found = FindModule<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    modules_.push_back(std::move(made));
    return ref;
  }
  template <class T>
  [[nodiscard]] T* FindModule() const {
    for (const auto& m : modules_) {
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    }
    return nullptr;
  }

  Color clearColor = Color::FromBytes(0xF4, 0xF5, 0xF8);
  // Writes the next rendered frame (or the current one, if already rendered) to a PNG file.
  bool SaveScreenshot(const std::filesystem::path& file);

  // Used by the core classes.
  void RegisterBehaviour(Component* c);
  void QueueDestroy(Object* object, float delay);
  void QueueWake(Component* c);
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  [[nodiscard]] bool constructing() const { return constructionDepth_ > 0; }
  void ForEachLoadedScene(const std::function<void(Scene&)>& visit) const;
  // Moves a root object into the scene that survives loads.
  void KeepAlive(GameObject* object);

  // SceneManager state.
  void RegisterScene(const std::string& name, SceneManager::Builder builder);
  [[nodiscard]] bool IsRegistered(const std::string& name) const { return builders_.contains(name); }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  int AddBeforeUnload(std::function<void(Scene&)> callback);
  void RemoveBeforeUnload(int id);
  int AddSceneLoaded(std::function<void(Scene&)> callback);
  void RemoveSceneLoaded(int id);

 private:
  void UpdateBehaviours();
  void LateUpdateBehaviours();
  void RunHooks(FrameHook hook);
  void ProcessDestroys();
  void ProcessSceneLoad();
  void ActivateScene(const std::string& name);
  void DestroyScene(Scene& scene);
  float Now() const;

  static inline Engine* current_ = nullptr;

  EngineOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> keep_;
  int nextSceneHandle_ = 1;
  RoutineRunner routines_;
  std::vector<Ref<Component>> behaviours_;
  std::vector<Ref<Component>> pendingWake_;
  struct DelayedDestroy {
    Ref<Object> object;
    float at;
  };
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int constructionDepth_ = 0;
  long long frame_ = 0;
  std::map<int, std::pair<FrameHook, std::function<void()>>> hooks_;
  int nextHookId_ = 1;
  std::map<std::string, SceneManager::Builder> builders_;
  std::shared_ptr<AsyncOperation> pendingLoad_;
  std::map<int, std::function<void(Scene&)>> beforeUnload_, sceneLoaded_;
  int nextCallbackId_ = 1;
  std::optional<std::filesystem::path> pendingScreenshot_;
  double startSeconds_ = 0.0;
  double lastFrameSeconds_ = 0.0;
  std::vector<std::unique_ptr<EngineModule>> modules_;
};

// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
