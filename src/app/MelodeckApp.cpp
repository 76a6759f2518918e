/*
 * Carries one run of the app from parsed options to an exit code. It sets up the shared instances
 * and SDL, starts the engine, registers scenes and templates, runs the start-up hooks and then
 * requests the first scene. Frames come first from a replay, if there is one, and afterwards from
 * live input, with both phases drawing on the same frame limit. A recording is written once the
 * loop has ended, and an exception from any stage inside the try block is logged and gives exit
 * code 1.
 */
#include "app/MelodeckApp.h"

#include <SDL.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "app/AppInstances.h"
#include "app/AppScenes.h"
#include "app/ApplicationInitializer.h"
#include "devtools/input/InputFrameRecorder.h"
#include "devtools/input/InputFramesSerializer.h"
#include "devtools/input/InputReplayDriver.h"
#include "editing/EditingTemplates.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/MelodeckScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/core/Templates.h"
#include "engine/input/EngineServiceRuntime.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/input/InputContextManager.h"
#include "framework/scenes/PersistentTemplates.h"
#include "framework/scenes/SceneId.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/screen/ScreenManager.h"
#include "framework/startup/AppStartupBase.h"
#include "framework/startup/Version.h"
#include "functional/DontDestroyOnLoad.h"
#include "score/ModelLog.h"

namespace melodeck {

namespace {

// What a recording samples besides every key and mouse button: the axes and buttons the app reads.
const std::vector<std::string> kRecordedAxes = {"Horizontal", "Vertical", "Mouse ScrollWheel"};
// A button or axis that is not in these lists is missing from a recording, so a new one the app
// starts to read has to be added here.
const std::vector<std::string> kRecordedButtons = {"Submit", "Cancel"};

void RegisterScenes() {
  AppScenes::Register();
  MelodeckScene::Register(MelodeckScene::Options());
}

// The model's log into the app's log, and every template the scenes instantiate.
void RegisterTemplates() {
  ModelLog::SetSink([](ModelLogLevel level, const std::string& message) {
    switch (level) {
      case ModelLogLevel::Info: engine::Debug::Log(message); break;
      case ModelLogLevel::Warning: engine::Debug::LogWarning(message); break;
      case ModelLogLevel::Error: engine::Debug::LogError(message); break;
    }
  });
  AppScenes::RegisterTemplates();
}

}  // namespace

int MelodeckApp::Run(const CommandLine& options) {
  // Declared first and outside the try block, so the objects behind the static facades exist
  // before the data path is set and outlast the engine.
  AppInstances instances;
  if (options.dataDir) engine::Paths::SetPersistentDataPath(*options.dataDir);
  SDL_SetHint(SDL_HINT_APP_NAME, "Melodeck");
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    engine::Debug::LogError(std::string("SDL init failed: ") + SDL_GetError());
    return 1;
  }
  int code = 0;
  try {
    // Read before anything runs, so that a bad file stops the app at once.
    std::shared_ptr<InputFrames> replayFrames;
    if (options.replay) replayFrames = std::make_shared<InputFrames>(InputFramesSerializer::Read(*options.replay));

    engine::EngineOptions engineOptions;
    engineOptions.video = engine::VideoMode::Window;
    // An explicit step is stored first and therefore wins over the replay's step, which only fills
    // an empty value.
    engineOptions.fixedDeltaTime = options.fixedDeltaTime;
    // A replay runs on the replay's own step.
    if (replayFrames && !engineOptions.fixedDeltaTime) engineOptions.fixedDeltaTime = InputReplayDriver::kFrameTime;
    if (options.window) std::tie(engineOptions.width, engineOptions.height) = *options.window;
    // Lives inside the try block, so it is destroyed before a caught exception is logged and
    // before SDL_Quit runs.
    engine::Engine engine(engineOptions);
    RegisterScenes();
    RegisterTemplates();
    // Instantiates templates, so it has to follow RegisterTemplates.
    ApplicationInitializer::OnBeforeSceneLoadRuntimeMethod();

    engine::EngineServiceRuntime liveInput;
    std::optional<InputFrameRecorder> recorder;
    if (options.record) {
      recorder.emplace(liveInput, kRecordedAxes, kRecordedAxes, kRecordedButtons);
      // The hook refers to the local recorder, which stays alive past the last Step of this block.
      engine.AddHook(engine::FrameHook::EndOfFrame, [&recorder] { recorder->Record(); });
    }
    engine::SceneManager::LoadSceneAsync(SceneIdExtensions::ToSceneName(SceneId::AppStartup));

    // Frames left to run; none for no limit. The screenshot is of the last frame.
    std::optional<int> left = options.frames;
    // Runs frames until the app quits, the limit is used up or the frame function returns false.
    // Both calls below count down the same variable: with a limit of 100 and a replay that reports
    // 60 frames, 40 are left for live input.
    auto step = [&](const std::function<bool()>& frame) {
      while (!engine::Application::isQuitting() && (!left || *left > 0)) {
        // The picture is requested before the frame it shows is run, hence the test for one frame
        // left.
        if (left && *left == 1 && options.screenshot) engine.SaveScreenshot(*options.screenshot);
        if (!frame()) return;
        if (left) --*left;
      }
    };
    if (replayFrames) {
      InputReplayDriver driver(replayFrames);
      step([&] { return driver.Step(engine); });
    }
    step([&] {
      engine.Step();
      return true;
    });
    // Without a limit the last frame is not known in advance, so one extra frame is run after the
    // loop to take the picture.
    if (!left && options.screenshot) {
      engine.SaveScreenshot(*options.screenshot);
      engine.Step();
    }
    // An exception in the loop jumps past this, and then no recording is written.
    if (recorder) InputFramesSerializer::Write(*options.record, *recorder->GetInputFrameData());
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    code = 1;
  }
  SDL_Quit();
  return code;
}

}  // namespace melodeck
