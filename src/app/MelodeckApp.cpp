#include "app/MelodeckApp.h"

#include <SDL.h>

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"

namespace melodeck {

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
    engine::SceneManager::RegisterScene("App Startup", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneAsync("App Startup");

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
