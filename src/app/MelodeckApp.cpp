#include "app/MelodeckApp.h"

#include <SDL.h>

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "framework/input/InputContextManager.h"
#include "framework/scenes/SceneId.h"
#include "framework/startup/AppStartupBase.h"
#include "framework/startup/Version.h"
#include "functional/DontDestroyOnLoad.h"

namespace melodeck {

namespace {

// The start-up steps until the app's own start-up screen exists: the version is kept in memory,
// no user settings are stored yet, and the app goes on to the intro.
class PlaceholderAppStartup : public AppStartupBase {
 protected:
  void InitializePrioritizedSystems() override {}
  int LoadLastRunAppVersion() override { return lastRunVersion_; }
  void UpdateLastRunAppVersion() override { lastRunVersion_ = Version::AsInt; }
  void RunPrioritizedCompatibilityUpdates(int) override {}
  void InitializeOtherSystems() override {}
  void SetupRuntimeSettings() override {}
  bool LoadLastUser() override { return false; }
  void CallLanguageChooser(std::function<void()> onLanguageChosen) override { onLanguageChosen(); }
  void RunApp() override {
    engine::Debug::Log("Melodeck " + Version::AsString() + " started");
    engine::SceneManager::LoadSceneAsync(SceneIdExtensions::ToSceneName(SceneId::Intro));
  }

 private:
  static inline int lastRunVersion_ = 0;
};

void RegisterScenes() {
  engine::SceneManager::RegisterScene(SceneIdExtensions::ToSceneName(SceneId::AppStartup), [](engine::Scene&) {
    engine::GameObject::Create("App Startup")->AddComponent<PlaceholderAppStartup>();
  });
  for (SceneId id : {SceneId::Intro, SceneId::ProjectManager, SceneId::Melodeck}) {
    std::string name = SceneIdExtensions::ToSceneName(id);
    engine::SceneManager::RegisterScene(name, [name](engine::Scene&) { engine::GameObject::Create(name); });
  }
}

// The objects that live across scenes.
void CreatePersistentObjects() {
  auto* application = engine::GameObject::Create("[Application]");
  application->AddComponent<DontDestroyOnLoad>();
  application->AddComponent<InputContextManager>();
  engine::SceneManager::AddBeforeUnload([](engine::Scene&) { InputContextManager::ClearContexts(); });
}

}  // namespace

int MelodeckApp::Run(const CommandLine& options) {
  if (options.dataDir) engine::Paths::SetPersistentDataPath(*options.dataDir);
  SDL_SetHint(SDL_HINT_APP_NAME, "Melodeck");
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    engine::Debug::LogError(std::string("SDL init failed: ") + SDL_GetError());
    return 1;
  }
  int code = 0;
  try {
    engine::EngineOptions engineOptions;
    engineOptions.video = engine::VideoMode::Window;
    engineOptions.fixedDeltaTime = options.fixedDeltaTime;
    engine::Engine engine(engineOptions);
    RegisterScenes();
    CreatePersistentObjects();
    engine::SceneManager::LoadSceneAsync(SceneIdExtensions::ToSceneName(SceneId::AppStartup));

    if (options.frames) {
      if (*options.frames > 1) engine.Run(*options.frames - 1);
      if (options.screenshot) engine.SaveScreenshot(*options.screenshot);
      engine.Step();
    } else {
      engine.Run();
      if (options.screenshot) {
        engine.SaveScreenshot(*options.screenshot);
        engine.Step();
      }
    }
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    code = 1;
  }
  SDL_Quit();
  return code;
}

}  // namespace melodeck
