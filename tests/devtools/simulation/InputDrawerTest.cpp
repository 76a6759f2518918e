/*
 * Checks how input frames are drawn on screen: a dot at the mouse position, line segments along a
 * drag and a text that lists the keys. The fixture builds a scene with a camera, templates and
 * parent objects, wires them into the drawer's public fields and steps one engine frame. The tests
 * then pass hand-made frames straight to DrawInput and look at the dot, the active lines or the
 * text. After the setup, engine frames are stepped only to let time pass for the segments.
 */
#include <gtest/gtest.h>

#include "devtools/input/FrameInputData.h"
#include "devtools/simulation/InputDrawer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using engine::Color;
using engine::GameObject;

namespace {

class InputDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Tweens::Init();
    GameObject* cameraObject = GameObject::Create("Drawer Camera");
    cameraObject->transform().set_position({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, so 5 shows 10 units. At 800 pixels that
    // makes 80 pixels to a unit, and moving the mouse by pixelsPerUnit_ moves the dot by 1.
    camera->set_orthographicSize(5);
    // 800 pixels show 10 units.
    pixelsPerUnit_ = static_cast<float>(camera->pixelHeight()) / 10;

    GameObject* templates = GameObject::Create("Templates");
    // The templates sit below an inactive parent, so they are not active in the scene themselves.
    // Copies become active only below the other parents set further down.
    templates->SetActive(false);
    GameObject* point = GameObject::Create("Point", &templates->transform());
    point->AddComponent<engine::SpriteRenderer>();
    GameObject* line = GameObject::Create("Line", &templates->transform());
    line->AddComponent<engine::LineRenderer>()->set_widthMultiplier(0.05f);
    // A scale other than 1 lets the pool test tell a reset to the template's scale from a reset to
    // the default.
    line->transform().set_localScale({2, 2, 2});

    GameObject* overlay = GameObject::CreateWith<engine::RectTransform>("Overlay");
    text_ = overlay->AddComponent<engine::Text>();

    GameObject* holder = GameObject::Create("Input Drawer");
    drawer_ = holder->AddComponent<InputDrawer>();
    drawer_->pointTemplate = point;
    drawer_->lineTemplate = line;
    drawer_->pointsParent = &GameObject::Create("Points")->transform();
    drawer_->linesParent = &GameObject::Create("Lines")->transform();
    drawer_->camera = camera;
    drawer_->text = text_;
    // The fields are set after the drawer was added, so it can use them only from this first frame
    // on. The dot that a test expects before any DrawInput has to be made here.
    fixture_.Step();
  }

  // No value for the button removes the whole button map, which is not the same as a button whose
  // state is None. The fixed frame number 7 is the one the overlay test expects to read.
  FrameInputData Frame(float x, float y, std::optional<PressedState> button) {
    FrameInputData frame = FrameInputData::GetInitializedFrame();
    frame.mousePosition = {x, y, 0};
    frame.frameCount = 7;
    if (button) {
      (*frame.MouseButtons)[0] = *button;
    } else {
      frame.MouseButtons.reset();
    }
    return frame;
  }

  // Goes by whether a line is active in the scene, so a line that was handed back to the pool does
  // not count.
  [[nodiscard]] std::vector<engine::LineRenderer*> ActiveSegments() const {
    std::vector<engine::LineRenderer*> active;
    for (auto* line : drawer_->linesParent->gameObject().GetComponentsInChildren<engine::LineRenderer>()) {
      if (line->gameObject().activeInHierarchy()) active.push_back(line);
    }
    return active;
  }

  testing_support::EngineFixture fixture_;
  InputDrawer* drawer_ = nullptr;
  engine::Text* text_ = nullptr;
  float pixelsPerUnit_ = 0;
};

}  // namespace

TEST_F(InputDrawerTest, DotFollowsTheMouseInTheColourOfButtonZero) {
  ASSERT_NE(drawer_->activePoint(), nullptr);
  // The dot exists from the start but stays hidden until a frame is drawn.
  EXPECT_FALSE(drawer_->activePoint()->gameObject().activeSelf());
  struct Case {
    std::optional<PressedState> button;
    Color colour;
  };
  // The order of the cases matters, because they all run on the same drawer. None expects red only
  // because Up comes right before it.
  const Case cases[] = {
      {PressedState::Down, Color(0, 0, 1, 1)},
      {PressedState::Pressed, Color(0, 1, 1, 1)},
      {PressedState::Up, Color(1, 0, 0, 1)},
      // None leaves the colour as it was.
      {PressedState::None, Color(1, 0, 0, 1)},
      {std::nullopt, Color(0.5f, 0.5f, 0.5f, 1)},
  };
  for (const Case& c : cases) {
    drawer_->DrawInput(Frame(640, 400, c.button));
    EXPECT_EQ(drawer_->activePoint()->color(), c.colour) << (c.button ? EnumName(*c.button) : "absent");
  }
  EXPECT_TRUE(drawer_->activePoint()->gameObject().activeSelf());
  // (640, 400) is the middle of the screen and the camera looks at the origin, so the dot lands at
  // zero on all three axes.
  const engine::Vector3 centre = drawer_->activePoint()->transform().position();
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  EXPECT_NEAR(centre.z, 0, 1e-4);

  // A frame whose buttons are absent is grey whatever its keys hold; so is one without button 0.
  FrameInputData keys = Frame(640 + pixelsPerUnit_, 400, std::nullopt);
  keys.Keys = FrameInputData::KeyMap{{engine::KeyCode::Mouse0, PressedState::Pressed}};
  // The loop above ended in grey. Drawing a blue dot first makes sure that the grey checked next
  // comes from the new frame and is not left over.
  drawer_->DrawInput(Frame(640, 400, PressedState::Down));
  drawer_->DrawInput(keys);
  EXPECT_EQ(drawer_->activePoint()->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_NEAR(drawer_->activePoint()->transform().position().x, 1, 1e-4);
  FrameInputData rightButton = Frame(640, 400, std::nullopt);
  // The map is present but holds only button 1, which must count the same as no map at all.
  rightButton.MouseButtons = FrameInputData::MouseButtonMap{{1, PressedState::Down}};
  drawer_->DrawInput(Frame(640, 400, PressedState::Down));
  drawer_->DrawInput(rightButton);
  EXPECT_EQ(drawer_->activePoint()->color(), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(InputDrawerTest, DragSegmentsAreSkippedWhenTinyAndGoBackToThePoolAfterTheirLifetime) {
  // The second frame holds the button at the same place, so the distance is zero. No line object
  // may be made, not even an inactive one, which is why the children are counted as well.
  drawer_->DrawInput(Frame(640, 400, PressedState::Down));
  drawer_->DrawInput(Frame(640, 400, PressedState::Pressed));
  EXPECT_TRUE(ActiveSegments().empty());
  EXPECT_EQ(drawer_->linesParent->childCount(), 0);

  // A drag of one unit, from 640 to 720 pixels at 80 pixels to a unit, gives one segment of length
  // 1 in the colour of a held button.
  drawer_->DrawInput(Frame(640 + pixelsPerUnit_, 400, PressedState::Pressed));
  auto segments = ActiveSegments();
  ASSERT_EQ(segments.size(), 1u);
  engine::LineRenderer* segment = segments.front();
  EXPECT_EQ(segment->startColor(), Color(0, 1, 1, 1));
  EXPECT_EQ(segment->endColor(), Color(0, 1, 1, 1));
  ASSERT_EQ(segment->positionCount(), 2);
  EXPECT_NEAR((segment->GetPosition(1) - segment->GetPosition(0)).magnitude(), 1, 1e-4);
  // Spoils the scale on purpose, so the check after the return shows that the pool puts back the
  // template's 2.
  segment->transform().set_localScale({5, 5, 5});

  // The segment must outlive 8 steps and be gone after 10, which puts its lifetime between the two
  // times.
  fixture_.Step(8);  // 0.133 s
  EXPECT_EQ(ActiveSegments().size(), 1u);
  fixture_.Step(2);  // 0.167 s
  EXPECT_TRUE(ActiveSegments().empty());
  // The pool's count covers the objects waiting for use: 1 after the return, and 0 once the next
  // segment has taken the line out again.
  EXPECT_EQ(drawer_->linesPool()->Count(), 1);
  EXPECT_EQ(segment->transform().localScale(), engine::Vector3(2, 2, 2));

  // The next segment takes the same object again.
  drawer_->DrawInput(Frame(640, 400, PressedState::Pressed));
  segments = ActiveSegments();
  ASSERT_EQ(segments.size(), 1u);
  // The same pointer shows that the object was reused and not copied from the template again.
  EXPECT_EQ(segments.front(), segment);
  EXPECT_EQ(drawer_->linesPool()->Count(), 0);
}

TEST_F(InputDrawerTest, OverlayShowsTheFrameNumberThenAnEmptyLineThenTheKeys) {
  drawer_->DrawInput(Frame(0, 0, std::nullopt));
  // Without keys the number and the empty line are still written.
  EXPECT_EQ(text_->text(), "7\n\n");
  FrameInputData frame = Frame(0, 0, std::nullopt);
  // LeftShift is listed first but A is expected first, so the text does not follow the order in
  // which keys were put in. It also starts again at the frame number, because each drawing
  // replaces the text.
  frame.Keys = FrameInputData::KeyMap{{engine::KeyCode::LeftShift, PressedState::Pressed},
                                      {engine::KeyCode::A, PressedState::Down}};
  drawer_->DrawInput(frame);
  EXPECT_EQ(text_->text(), "7\n\nA: Down\nLeftShift: Pressed\n");
}
