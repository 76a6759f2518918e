#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/input/FrameInputData.h"
#include "devtools/input/InputFrames.h"
#include "devtools/input/InputReplayDriver.h"
#include "devtools/input/SimulatedActions.h"
#include "editing/EditingInstances.h"
#include "editor/MelodeckScene.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/FrameworkInstances.h"
#include "framework/LanguageZone.h"
#include "score/Score.h"
#include "score/projects/ProjectStoreInstances.h"
#include "sheet/SheetActionsUtils.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

namespace editor_test {

// The editor scene, headless, driven through the time and input facade by simulated input: every
// step is one recorded frame replayed by the replay driver, so what a test does is what a
// recorded run would do. The mouse and keys keep their state from frame to frame.
class EditorScene {
 public:
  struct Options {
    int width = 1280;
    int height = 800;
    // The software renderer, for pictures.
    bool software = false;
    melodeck::LanguageZone zone = melodeck::LanguageZone::en_gb;
    // Install the built-in test score after the empty score of the scene start.
    bool testScore = true;
    // The quick-start tips open at the scene start, as on a first visit.
    bool tips = false;
    // The project the projects screen hands over; none for none. When set, `makeProject` runs
    // first, in the scene's data folder, and gives the path.
    std::string projectScorePath;
    std::function<std::string()> makeProject;
  };

  EditorScene();
  explicit EditorScene(Options options);
  ~EditorScene();
  EditorScene(const EditorScene&) = delete;
  EditorScene& operator=(const EditorScene&) = delete;

  // One frame: the actions edit the input state, the app runs the frame, the state moves on.
  void Frame(const std::vector<const melodeck::ISimulatedAction*>& actions = {});
  void Idle(int frames = 1);
  void MoveMouse(engine::Vector2 screen);
  void MouseDown(int button = 0);
  void MouseUp(int button = 0);
  // A move, a press and a release, each a frame.
  void Click(engine::Vector2 screen, int button = 0);
  void KeyDown(engine::KeyCode key);
  void KeyUp(engine::KeyCode key);
  void Tap(engine::KeyCode key);
  // One frame of wheel scroll with the mouse at its place.
  void Scroll(float amount);
  // Touch frames: the fingers and their phases of one frame; none ends the touches.
  void Touch(const std::vector<engine::Touch>& touches);
  // Replays recorded frames as they are, one app frame each.
  void Replay(const melodeck::InputFrames& frames);

  // Where a sheet point is on screen, and the screen point of a drawn note's head.
  [[nodiscard]] engine::Vector2 ScreenOf(engine::Vector3 world) const;
  [[nodiscard]] engine::Vector2 NoteOnScreen(int staff, int measure, int note) const;
  [[nodiscard]] engine::Vector2 MeasureOnScreen(int staff, int measure, float fractionX = 0.5f, float fractionY = 0.1f) const;

  [[nodiscard]] melodeck::SheetActions& Actions() const { return *parts.sheetActions; }
  // The frame the facade answers from now.
  [[nodiscard]] melodeck::FrameInputData& CurrentFrame() const { return driver_->Reproducer().Current(); }
  // Every frame replayed so far.
  [[nodiscard]] const melodeck::InputFramesPtr& Frames() const { return frames_; }
  [[nodiscard]] melodeck::Score& ScoreModel() const;
  [[nodiscard]] melodeck::SheetActionsUtils::State State() const;
  [[nodiscard]] engine::Engine& engine() { return fixture_.engine(); }
  [[nodiscard]] const testing_support::EngineFixture& fixture() const { return fixture_; }

  melodeck::MelodeckScene::Parts parts;
  testing_support::LogCapture log;

 private:
  void Setup(Options options);

  // The instances outlive the engine, whose objects still reach them when they are destroyed.
  melodeck::FrameworkInstances framework_;
  melodeck::ProjectStoreInstances projectStore_;
  melodeck::EditingInstances editing_;
  testing_support::EngineFixture fixture_;
  melodeck::InputFramesPtr frames_ = std::make_shared<melodeck::InputFrames>();
  std::unique_ptr<melodeck::InputReplayDriver> driver_;
  melodeck::FrameInputData state_ = melodeck::FrameInputData::GetInitializedFrame();
};

}  // namespace editor_test
