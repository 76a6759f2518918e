/*
 * Runs the whole app without a window for tests and plays the user through a fake input. The
 * constructor installs that input, clears static state, registers scenes and templates, and runs
 * the app's initializer; Start then loads the first scene. After that nothing advances by itself:
 * clicks, keys and waits all end in Step, which runs an engine frame and then moves the input on.
 * The destructor clears the static state again, so one test leaves none of it to the next.
 */
#pragma once

#include <filesystem>
#include <string>

#include "app/AppScenes.h"
#include "app/ApplicationInitializer.h"
#include "app/projects/ScoreProjectSceneController.h"
#include "editing/EditingInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/input/InputContextManager.h"
#include "framework/input/InputTestSupport.h"
#include "framework/input/PointerInput.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/screen/ScreenManager.h"
#include "score/projects/ProjectStoreInstances.h"
#include "support/TestEnvironment.h"

namespace app_test {

// The whole app headless, from before the first scene on, with temporary data and cache folders
// and input from a fake facade: each frame advances its clock by 1/60 s. With `pictures` it
// draws in software, so Save can write what the window shows.
class AppFixture {
 public:
  struct Options {
    int width = 1280;
    int height = 800;
    bool pictures = false;
  };

  // Delegates instead of giving the other constructor a default argument, because common compilers
  // reject the default member initializers of a nested struct there while the outer class is still
  // incomplete.
  AppFixture() : AppFixture(Options{}) {}
  explicit AppFixture(Options options) : fx(EngineOptions(options)) {
    using namespace melodeck;
    input = &input_test::InstallFake();
    if (options.pictures) engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(options.width, options.height));
    // The statics outlive a fixture, so they are cleared before anything of this app is registered
    // or started.
    ResetStatics();
    AppScenes::Register();
    AppScenes::RegisterTemplates();
    // Empty stand-ins for scenes not registered yet.
    for (const char* name : {"Intro", "Project Manager", "Melodeck"}) {
      // A scene that AppScenes has registered is kept; the empty one only fills a gap, so that
      // loading the name finds a scene.
      if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
    }
    ApplicationInitializer::OnBeforeSceneLoadRuntimeMethod();
  }
  ~AppFixture() {
    // Runs before the members are destroyed, so the engine and the instances still exist while the
    // statics let go of their state.
    ResetStatics();
    melodeck::Language::Unload();
  }

  // Loads the start-up scene, as the app does after the initializer.
  void Start() { engine::SceneManager::LoadSceneAsync("App Startup"); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      fx.Step();
      // Comes after the engine's frame, so a press set before Step is seen by that frame before
      // the input moves on.
      input->NextFrame();
    }
  }
  // Rounds to the nearest whole frame: 0.6 s gives 36.5 after the added half, cut to 36 frames.
  void StepFor(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Steps until the named scene is active and its cover has faded, at most `seconds`.
  bool WaitForScene(const std::string& name, float seconds = 20) {
    // Looks before it steps, so no frame runs if the scene is already there. The default of 20 s
    // allows 1200 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (SceneName() == name && !melodeck::SceneLoader::IsChanging()) return true;
      Step();
    }
    return false;
  }
  [[nodiscard]] static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

  // Press and release get a frame each; set within one frame, the app would have no frame in which
  // the key is down.
  void Key(engine::KeyCode key) {
    input->Press(key);
    Step();
    input->Release(key);
    Step();
  }
  void MoveMouse(float x, float y) {
    input->mouse = {x, y, 0};
    Step();
  }
  void Click(float x, float y, int button = 0) {
    // The pointer gets a frame of its own at the target before the press, so a click takes three
    // frames: move, press, release.
    MoveMouse(x, y);
    input->Press(MouseKey(button));
    Step();
    input->Release(MouseKey(button));
    Step();
  }
  void Click(const engine::GameObject& object, int button = 0) {
    const engine::Vector2 c = Centre(object);
    Click(c.x, c.y, button);
  }
  void Click(const engine::Component& component, int button = 0) { Click(component.gameObject(), button); }
  static engine::KeyCode MouseKey(int button) {
    // Relies on the mouse key codes following one another from Mouse0, so button 1 gives the code
    // after it.
    return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Mouse0) + button);
  }
  static engine::Vector2 Centre(const engine::GameObject& object) {
    // The cast is to a reference, so an object without a RectTransform throws std::bad_cast
    // instead of giving a wrong point.
    const auto& rect = dynamic_cast<const engine::RectTransform&>(object.transform());
    auto c = rect.GetWorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre even of a rotated rectangle: (100,
    // 200) and (300, 260) give (200, 230).
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }

  [[nodiscard]] std::filesystem::path Data() const { return fx.data().path(); }
  [[nodiscard]] std::filesystem::path Cache() const { return fx.cache().path(); }

  // Writes what the window shows; into MELODECK_GALLERY_DIR when set, else the cache folder.
  std::filesystem::path Save(const std::string& name) {
    std::filesystem::path folder = Cache();
    if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) folder = dir;
    // Does nothing if the folder exists, so several pictures can go into the same one.
    std::filesystem::create_directories(folder);
    const auto file = folder / (name + ".png");
    engine::Screenshot::SavePng(file, engine::RenderSystem::Get().ReadPixels(nullptr));
    return file;
  }

  // Members are built in the order written here and destroyed in reverse. These instances and
  // scopes therefore exist before fx starts the engine and go only after it has ended; keep fx
  // below them.
  melodeck::FrameworkInstances framework;
  melodeck::ProjectStoreInstances projectStore;
  melodeck::EditingInstances editing;
  decltype(melodeck::ScoreProjectSceneController::sortType)::Scope sortType;
  decltype(melodeck::ScoreProjectSceneController::isReverseSort)::Scope reverseSort;
  testing_support::EngineFixture fx;
  input_test::InputFake* input = nullptr;

 private:
  static engine::EngineOptions EngineOptions(const Options& options) {
    engine::EngineOptions o;
    o.width = options.width;
    o.height = options.height;
    return o;
  }
  static void ResetStatics() {
    melodeck::Dialog::ResetForTests();
    melodeck::InputContextManager::ResetForTests();
    melodeck::SceneLoader::ResetForTests();
    melodeck::ScreenManager::ResetForTests();
    melodeck::PointerInput::ResetForTests();
    engine::Tweens::Reset();
  }
};

}  // namespace app_test
