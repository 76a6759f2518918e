/*
 * Checks how the simulated input module turns replayed frames into clicks and navigation moves,
 * and that touches give nothing. The fixture keeps one mutable input frame: an action edits it, a
 * clone joins the shared frame list, and the replay driver steps the engine with it. Tests place
 * rects on the canvas, run actions or edit the frame directly, then read what the components
 * recorded. As the frame persists, an input set by hand stays in force until the test takes it out
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/input/InputReplayDriver.h"
#include "devtools/input/SimulatedActions.h"
#include "devtools/input/SimulatedCompoundActions.h"
#include "devtools/simulation/SimulatedStandaloneInputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestSupport.h"

using namespace melodeck;
using engine::GameObject;

namespace {

// Counts move events and keeps their times.
class MoveCounter : public engine::Graphic, public engine::IMoveHandler {
 public:
  std::vector<float> times;
  void OnMove(engine::AxisEventData&) override { times.push_back(engine::EngineService::unscaledTime()); }
};

// An event system with the simulated module alone and one overlay canvas, driven by frames made
// on one persistent frame and replayed through the reproducer.
class SimulatedModuleFixture {
 public:
  SimulatedModuleFixture() : driver(frames) {
    GameObject* events = GameObject::Create("EventSystem");
    eventSystem = events->AddComponent<engine::EventSystem>();
    module = events->AddComponent<SimulatedStandaloneInputModule>();
    GameObject* canvasObject = GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    Idle();
  }

  // Execute edits the persistent frame, the clone records it for the driver, and PostExecute runs
  // after the step, so what it alters is first seen in the next frame. A failed step returns from
  // here before PostExecute but does not stop the calling test.
  void Run(const ISimulatedAction& action) {
    action.Execute(frame);
    frames->push_back(FrameInputData::Clone(frame));
    ASSERT_TRUE(driver.Step(fixture.engine()));
    action.PostExecute(frame);
  }
  void Run(const ISimulatedCompoundAction& compound) {
    SimulatedActionWalk walk = compound.Walk();
    while (auto action = walk.Next()) Run(*action);
  }
  void Idle(int count = 1) {
    for (int i = 0; i < count; ++i) Run(DoNothingAction());
  }

  // Anchors and pivot all sit at the lower left corner, so x and y place the rect's own lower left
  // corner relative to that of the canvas.
  engine::RectTransform& Rect(const std::string& name, float x, float y, float w, float h) {
    auto* object = GameObject::CreateWith<engine::RectTransform>(name, &canvas->transform());
    auto& rect = dynamic_cast<engine::RectTransform&>(object->transform());
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({0, 0});
    rect.set_pivot({0, 0});
    rect.set_sizeDelta({w, h});
    rect.set_anchoredPosition({x, y});
    return rect;
  }

  // Members are built in the order they are declared: the engine has to exist before the
  // constructor body creates objects, and frames has to be set before driver receives it.
  testing_support::EngineFixture fixture;
  InputFramesPtr frames = std::make_shared<InputFrames>();
  InputReplayDriver driver;
  FrameInputData frame = FrameInputData::GetInitializedFrame();
  engine::EventSystem* eventSystem = nullptr;
  SimulatedStandaloneInputModule* module = nullptr;
  engine::Canvas* canvas = nullptr;
};

int CountOf(const std::vector<std::string>& events, const std::string& event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

}  // namespace

TEST(SimulatedStandaloneInputModuleTest, SimulatedClickOnAButtonFiresItOnce) {
  SimulatedModuleFixture ui;
  GameObject& object = ui.Rect("Button", 100, 100, 200, 40).gameObject();
  object.AddComponent<engine::Image>();
  auto* button = object.AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  ui.Idle();

  // The button spans 100 to 300 across and 100 to 140 upward, so (150, 120) lies inside it.
  ui.Run(MouseClickAtPosAction(0, {150, 120}, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.eventSystem->currentInputModule(), ui.module);
  // Further frames without input must not repeat the click.
  ui.Idle(5);
  EXPECT_EQ(clicks, 1);
  // A press released elsewhere is no click.
  ui.Run(MouseDownAction(0));
  ui.Run(MouseMoveAction(engine::Vector2(600, 600)));
  ui.Run(MouseUpAction(0));
  EXPECT_EQ(clicks, 1);
}

TEST(SimulatedStandaloneInputModuleTest, SecondPressWithinThreeTenthsOfASecondIsAFurtherClick) {
  SimulatedModuleFixture ui;
  auto* target = ui.Rect("Target", 0, 0, 100, 100).gameObject().AddComponent<ui_test::Recorder>();
  ui.Idle();
  ui.Run(MouseClickAtPosAction(0, {50, 50}, 0));
  ui.Run(MouseClickAction(0, 2));  // 4 frames after the first press
  ui.Idle(18);                      // 0.3 s
  ui.Run(MouseClickAction(0, 0));
  // The first press gives click1, the second falls within the window and gives click2, and the
  // third comes after the pause and counts from 1 again.
  EXPECT_EQ(CountOf(target->events, "click1"), 2);
  EXPECT_EQ(CountOf(target->events, "click2"), 1);
}

TEST(SimulatedStandaloneInputModuleTest, HeldNavigationAxisMovesTenTimesASecondAtMost) {
  SimulatedModuleFixture ui;
  auto* counter = ui.Rect("Selected", 0, 0, 10, 10).gameObject().AddComponent<MoveCounter>();
  ui.eventSystem->SetSelectedGameObject(&counter->gameObject());
  ui.Idle();
  // The axis stays on the persistent frame, so it is held through all the frames that follow.
  ui.frame.AxisRaw = FrameInputData::AxisMap{{"Horizontal", 1.0f}};
  ui.Idle(120);
  // 120 frames last 2 s, which allows 20 moves at ten a second. The lower bound leaves room for
  // gaps that run up to a frame long: 2 / 0.117 is about 17.
  ASSERT_GE(counter->times.size(), 15u);
  ASSERT_LE(counter->times.size(), 20u);
  for (size_t i = 1; i < counter->times.size(); ++i) {
    const float gap = counter->times[i] - counter->times[i - 1];
    // A move can only happen on a frame, so a gap may overshoot a tenth of a second by up to one
    // frame time; 1e-4 absorbs float rounding.
    EXPECT_GT(gap, 0.1f - 1e-4f);
    EXPECT_LT(gap, 0.1f + InputReplayDriver::kFrameTime + 1e-4f);
  }
  // A fresh press of the axis passes the gate at once.
  const size_t before = counter->times.size();
  (*ui.frame.Buttons)["Horizontal"] = PressedState::Down;
  ui.Idle();
  // Taking the entry out again makes the press last a single frame while the axis itself is still
  // held.
  ui.frame.Buttons->erase("Horizontal");
  ui.Idle();
  ui.frame.AxisRaw->clear();
  ui.Idle(20);
  EXPECT_GE(counter->times.size(), before + 1);
  // Index before is the first move after the press. Its short distance to the previous move shows
  // that the press did not wait for the gate.
  EXPECT_LT(counter->times[before] - counter->times[before - 1], 0.1f);
}

TEST(SimulatedStandaloneInputModuleTest, TouchesAreIgnored) {
  SimulatedModuleFixture ui;
  auto* target = ui.Rect("Target", 0, 0, 100, 100).gameObject().AddComponent<ui_test::Recorder>();
  // The mouse is parked off the target, so that an event on it could come only from the touch.
  ui.Run(MouseMoveAction(engine::Vector2(500, 500)));
  engine::Touch touch;
  touch.fingerId = 0;
  touch.position = {50, 50};
  touch.phase = engine::TouchPhase::Began;
  ui.frame.Touches = std::vector{touch};
  ui.Idle();
  touch.phase = engine::TouchPhase::Ended;
  ui.frame.Touches = std::vector{touch};
  ui.Idle();
  ui.frame.Touches.reset();
  ui.Idle();
  EXPECT_TRUE(target->events.empty());
  // A backward search from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(ui.module->ToString().rfind("<b>Pointer Input Module of type: </b>SimulatedStandaloneInputModule\n", 0), 0u);
  EXPECT_NE(ui.module->ToString().find("<B>Pointer:</b> -1\n"), std::string::npos);
}
