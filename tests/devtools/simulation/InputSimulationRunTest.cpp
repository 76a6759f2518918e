/*
 * Runs simulated input against a real UI scene and checks what the scene receives, how long the
 * run lasts and what is put back. Actions from a generator or frames from a file become the input
 * of each engine frame, and an input module reads that input, so a click over the button ends in
 * its listener. The fixture places the button at a known spot and adds an InputSimulator whose
 * settings steer the run. Tests choose the settings before they build the run, which takes the
 * scene over at once, and End gives the scene back.
 */
#include <gtest/gtest.h>

#include "devtools/input/InputFramesSerializer.h"
#include "devtools/input/SimulatedActions.h"
#include "devtools/input/SimulatedCompoundActions.h"
#include "devtools/simulation/CompoundWalker.h"
#include "devtools/simulation/ISimulatedActionGenerator.h"
#include "devtools/simulation/InputSimulationRun.h"
#include "devtools/simulation/InputSimulator.h"
#include "devtools/simulation/SimulatedStandaloneInputModule.h"
#include "engine/input/EngineServiceRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestSupport.h"

using namespace melodeck;
using engine::GameObject;

namespace {

// Clicks at (150, 120) once, then idles; counts the requests.
class OneClickGenerator final : public ISimulatedActionGenerator {
 public:
  // The walker asks the lambda for a new compound action when it needs one and otherwise hands out
  // the next step of the current one. requests therefore counts steps and not clicks.
  std::unique_ptr<ISimulatedAction> GetNextAction() override {
    ++requests;
    return walker_.Next([this]() -> std::shared_ptr<const ISimulatedCompoundAction> {
      // Moving to the point where the mouse already is keeps the frames coming without a second
      // press.
      if (clicked_) return std::make_shared<MouseMoveCompoundAction>(engine::Vector2(150, 120));
      clicked_ = true;
      return std::make_shared<MouseClickAtPosAction>(0, engine::Vector2(150, 120), 0);
    });
  }
  int requests = 0;

 private:
  CompoundWalker walker_;
  bool clicked_ = false;
};

class InputSimulationRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* events = GameObject::Create("EventSystem");
    eventSystem_ = events->AddComponent<engine::EventSystem>();
    ownModule_ = events->AddComponent<engine::StandaloneInputModule>();
    GameObject* canvasObject = GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    auto* buttonObject = GameObject::CreateWith<engine::RectTransform>("Button", &canvasObject->transform());
    auto& rect = dynamic_cast<engine::RectTransform&>(buttonObject->transform());
    // With anchors and pivot in the lower left corner, the position is that corner of the button.
    // It covers x from 100 to 300 and y from 100 to 140, so the generator's (150, 120) falls
    // inside.
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({0, 0});
    rect.set_pivot({0, 0});
    rect.set_sizeDelta({200, 40});
    rect.set_anchoredPosition({100, 100});
    // The raycaster hits graphics, so the button needs one to receive the pointer.
    buttonObject->AddComponent<engine::Image>();
    buttonObject->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks_; });
    menu_ = GameObject::Create("Side Menu");
    settings_ = GameObject::Create("Simulator")->AddComponent<InputSimulator>();
    settings_->objectsToDisableDuringSimulation = {menu_};
    fixture_.Step();
  }

  testing_support::EngineFixture fixture_;
  testing_support::TempDir folder_;
  engine::EventSystem* eventSystem_ = nullptr;
  engine::StandaloneInputModule* ownModule_ = nullptr;
  GameObject* menu_ = nullptr;
  InputSimulator* settings_ = nullptr;
  int clicks_ = 0;
};

}  // namespace

TEST_F(InputSimulationRunTest, GeneratedRunDrivesTheUiThroughTheSimulatedModuleAndRestoresTheScene) {
  OneClickGenerator generator;
  // Of the 12 frames the first 2 are skipped, so the generator is asked for 10 actions.
  settings_->totalNumberOfFrames = 12;
  settings_->framesToSkip = 2;
  {
    InputSimulationRun run(fixture_.engine(), *settings_, &generator);
    EXPECT_FALSE(menu_->activeSelf());
    EXPECT_FALSE(ownModule_->enabled());
    EXPECT_EQ(run.Run(), 12);
    EXPECT_EQ(dynamic_cast<SimulatedStandaloneInputModule*>(eventSystem_->currentInputModule()) != nullptr, true);
    EXPECT_EQ(generator.requests, 10);
    EXPECT_EQ(settings_->currentFrame, 12);
    EXPECT_EQ(run.frames()->size(), 12u);
    // Frames 0 and 1 are skipped and frame 2 takes the first step of the click, so the press lands
    // in frame 3.
    EXPECT_EQ((*run.frames())[3].MouseButtons->at(0), PressedState::Down);
    // The run has used up its frames, so another step is refused.
    EXPECT_FALSE(run.Step());
    run.End();
    EXPECT_TRUE(menu_->activeSelf());
    EXPECT_TRUE(ownModule_->enabled());
  }
  EXPECT_EQ(clicks_, 1);
  // Checked after the block, when both End and the destructor have run: the engine's own service
  // must be in place again.
  EXPECT_NE(dynamic_cast<engine::EngineServiceRuntime*>(&engine::EngineService::Impl()), nullptr);
  // One more frame gives a removal that waits for the end of a frame the chance to happen before
  // the module is looked for.
  fixture_.Step();
  EXPECT_TRUE(eventSystem_->gameObject().GetComponents<SimulatedStandaloneInputModule>().empty());
}

TEST_F(InputSimulationRunTest, SavedRunReplaysFromItsFileAndPausesAtTheChosenFrame) {
  // The test does not create the "runs" folder, so saving has to do it.
  const std::filesystem::path file = folder_.path() / "runs" / "click.frames";
  OneClickGenerator generator;
  settings_->totalNumberOfFrames = 8;
  settings_->saveCurrentState = true;
  settings_->simulationFileName = file.string();
  {
    InputSimulationRun run(fixture_.engine(), *settings_, &generator);
    run.Run();
    run.End();
  }
  ASSERT_EQ(clicks_, 1);
  ASSERT_EQ(InputFramesSerializer::Read(file).size(), 8u);

  // Both runs share one settings object, so saving is turned off before loading is turned on.
  settings_->saveCurrentState = false;
  settings_->loadSimulationFromFile = true;
  // The length is set to 0 and expected to be 8 as soon as the replay is built, which shows that
  // it comes from the file. A replay needs no generator, hence the null pointer.
  settings_->totalNumberOfFrames = 0;
  settings_->frameToPauseAt = 2;
  InputSimulationRun replay(fixture_.engine(), *settings_, nullptr);
  EXPECT_EQ(settings_->totalNumberOfFrames, 8);
  // Run returns the frames of this call alone: 2 up to the pause, then the remaining 6 of 8. The
  // press lies behind the pause, so the click count still stands at the one from the first run.
  EXPECT_EQ(replay.Run(), 2);
  EXPECT_EQ(clicks_, 1);
  // -1 turns the pause off, and the same run goes on from where it stopped.
  settings_->frameToPauseAt = -1;
  EXPECT_EQ(replay.Run(), 6);
  EXPECT_EQ(clicks_, 2);
  // The replayed frames keep the clock of the run that made them.
  EXPECT_FLOAT_EQ((*replay.frames())[7].unscaledTime, 8 * InputReplayDriver::kFrameTime);
}

TEST_F(InputSimulationRunTest, WithoutSimulatedUiTheSceneKeepsItsOwnModule) {
  OneClickGenerator generator;
  settings_->simulateUI = false;
  settings_->useMaxSimulationDuration = true;
  // 0.25 s at 60 frames a second is 15 frames. The duration ends this run, as the test sets no
  // number of frames.
  settings_->maxSimulationDuration = 0.25f;
  InputSimulationRun run(fixture_.engine(), *settings_, &generator);
  EXPECT_TRUE(ownModule_->enabled());
  EXPECT_EQ(run.Run(), 15);
  // The scene's own module reads the same frames through the facade.
  EXPECT_EQ(clicks_, 1);
}
