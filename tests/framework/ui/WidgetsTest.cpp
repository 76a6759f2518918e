/*
 * Checks toggles and their groups, a text that opens links, and several small drawing and
 * scrolling widgets. Toggle tests share a fixture that logs each callback as a name with a plus or
 * minus sign, so that both the calls and their order can be compared. The other tests build their
 * widgets in place and drive them by mouse or by setters. The link test swaps the application's
 * launcher for a recorder and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/AwesomeToggleGroup.h"
#include "framework/ui/BackgroundColorSetter.h"
#include "framework/ui/BackgroundColorSetterConfiguration.h"
#include "framework/ui/ButtonTextLink.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/ScrollRectSliderExtension.h"
#include "framework/ui/UISimpleQuad.h"
#include "framework/ui/WidgetTestSupport.h"

using melodeck::AwesomeToggle;
using melodeck::AwesomeToggleGroup;

namespace {

class ToggleTest : public ::testing::Test {
 protected:
  // Sets the state before joining the group and adds the listener last, so nothing done here
  // reaches the log. Every toggle covers the same 40 x 40 square, so a test that clicks should
  // make just one.
  AwesomeToggle* Toggle(const std::string& name, bool on, AwesomeToggleGroup* group) {
    auto& rect = w.ui.Rect(name, 0, 0, 40, 40);
    rect.gameObject().AddComponent<engine::Image>();
    auto* t = rect.gameObject().AddComponent<AwesomeToggle>();
    t->SetIsOnWithoutCallback(on);
    if (group) t->set_group(group);
    // Captures the name by value, because the parameter is a reference that may not outlive this
    // call.
    t->onValueChanged.AddListener([this, name](bool v) { calls.push_back(name + (v ? "+" : "-")); });
    return t;
  }
  widget_test::WidgetFixture w;
  std::vector<std::string> calls;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
  auto* group = engine::GameObject::Create("group")->AddComponent<AwesomeToggleGroup>();
  auto* a = Toggle("a", true, group);
  auto* b = Toggle("b", false, group);
  auto* c = Toggle("c", false, group);
  a->set_isOn(true);  // unchanged: no callback
  EXPECT_TRUE(calls.empty());
  // The order matters: the toggle that was on reports off before the new one reports on.
  b->set_isOn(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a-", "b+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<melodeck::IToggle*>{b}));

  calls.clear();
  b->set_isOn(false);  // the only one on stays on and still reports it
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(calls, (std::vector<std::string>{"b+"}));

  // Overrides the rule that one stays on: none is on afterwards, while allowSwitchOff still reads
  // false.
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_FALSE(group->allowSwitchOff());
  EXPECT_FALSE(c->isOn());
}

TEST_F(ToggleTest, ClicksToggleAndForeignTogglesAreRefused) {
  auto* group = engine::GameObject::Create("group")->AddComponent<AwesomeToggleGroup>();
  // Without this the second click could not turn the toggle off, as it would be the only one on in
  // its group.
  group->set_allowSwitchOff(true);
  auto* a = Toggle("a", false, group);
  w.ui.Click(20, 20);
  EXPECT_TRUE(a->isOn());
  w.ui.Click(20, 20);
  EXPECT_FALSE(a->isOn());
  a->set_interactable(false);
  w.ui.Click(20, 20);
  EXPECT_FALSE(a->isOn());

  auto* other = engine::GameObject::Create("other")->AddComponent<AwesomeToggleGroup>();
  EXPECT_THROW(other->NotifyToggleOn(a), std::invalid_argument);
  // EXPECT_THROW checks only the type, so the call is repeated to read the message, which names
  // the toggle's object and the group's object.
  try {
    other->NotifyToggleOn(a);
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "IToggle a is not part of ToggleGroup other");
  }

  // Moving a toggle to another group takes it out of the first.
  a->set_group(other);
  EXPECT_TRUE(group->toggles().empty());
  EXPECT_EQ(other->toggles().size(), 1u);
  // An inactive toggle leaves its group's list but remembers the group, and joins it again once
  // active.
  a->gameObject().SetActive(false);
  EXPECT_TRUE(other->toggles().empty());
  a->gameObject().SetActive(true);
  EXPECT_EQ(other->toggles().size(), 1u);
}

TEST_F(ToggleTest, SpritesFollowTheState) {
  auto up = engine::ShapeSprites::Block(), upOn = engine::ShapeSprites::Block();
  auto down = engine::ShapeSprites::Block(), downOn = engine::ShapeSprites::Block();
  auto* t = Toggle("t", false, nullptr);
  t->UpSpriteForOffState = up;
  t->UpSpriteForOnState = upOn;
  t->DownSpriteForOffState = down;
  t->DownSpriteForOnState = downOn;
  // The sprites were assigned while the toggle was off; the change of state is what puts the
  // matching one on the image.
  t->set_isOn(true);
  EXPECT_EQ(t->image()->sprite(), upOn);
  w.ui.MoveMouse(20, 20);
  // Pressed while on, so the pressed sprite is the one for the on state. The release completes a
  // click, which turns the toggle off and shows the off sprite.
  w.ui.Press();
  EXPECT_EQ(t->spriteState.pressedSprite, downOn);
  w.ui.Release();
  EXPECT_EQ(t->image()->sprite(), up);
}

TEST(ButtonTextLinkTest, OpensOnlyWebAndMailAddressesWithoutAShell) {
  widget_test::WidgetFixture w;
  std::vector<std::vector<std::string>> launched;
  // Records the argument list instead of starting a program, and reports success.
  engine::Application::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  auto& rect = w.ui.Rect("link", 0, 0, 300, 30);
  auto* text = rect.gameObject().AddComponent<engine::Text>();
  text->set_raycastTarget(true);
  text->set_color(engine::Color{0.5f, 0.5f, 0.5f, 0.5f});
  auto* link = rect.gameObject().AddComponent<melodeck::ButtonTextLink>();
  // Only the https and mailto entries may launch anything; empty text, other schemes and a shell
  // command must do nothing.
  const struct {
    const char* text;
    bool opens;
  } cases[] = {{"https://example.org/a?b=1", true}, {"mailto:help@example.org", true}, {"", false},
               {"file:///etc/passwd", false},        {"x; rm -rf ~", false},              {"javascript:alert(1)", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    launched.clear();
    text->set_text(c.text);
    w.ui.Click(10, 10);
    // ASSERT, because the next check reads the first launch, which must exist.
    ASSERT_EQ(launched.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      // The whole address is a single argument, so characters such as ? and = reach the program
      // unsplit.
      EXPECT_EQ(launched[0].back(), c.text);
    }
  }
  // Hovered: brighter; pressed: a little less.
  EXPECT_EQ(text->color(), (engine::Color{0.6f, 0.6f, 0.6f, 0.6f}));
  // The mouse still rests on the link after the last click. From 0.5 each channel, alpha included,
  // goes to 0.6 on hover and 0.575 while pressed.
  w.ui.Press();
  EXPECT_EQ(text->color(), (engine::Color{0.575f, 0.575f, 0.575f, 0.575f}));
  w.ui.Release();
  w.ui.MoveMouse(600, 600);
  EXPECT_EQ(text->color(), link->originalColor());
  // The launcher is global and holds a reference to the local vector, so it must not outlive this
  // test.
  engine::Application::SetLauncher({});
}

TEST(SmallWidgetsTest, QuadBackgroundAndScrollHelpers) {
  widget_test::WidgetFixture w;
  auto& quadRect = w.ui.Rect("quad", 0, 0, 200, 100);
  // Vertices are relative to the pivot. A quarter of 200 lies to its left and half of 100 below
  // it, so x runs from -50 to 150 and y from -50 to 50.
  quadRect.set_pivot({0.25f, 0.5f});
  auto* quad = quadRect.gameObject().AddComponent<melodeck::UISimpleQuad>();
  engine::UIMesh mesh;
  quad->PopulateMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.vertices[0].position, (engine::Vector3{-50, -50, 0}));
  EXPECT_EQ(mesh.vertices[2].position, (engine::Vector3{150, 50, 0}));
  // Two triangles that share the diagonal from vertex 0 to vertex 2.
  EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));

  auto& bg = w.ui.Rect("bg", 0, 0, 10, 10);
  auto* image = bg.gameObject().AddComponent<engine::Image>();
  // The image has to be there first; the colour is expected as soon as the setter is added,
  // without a frame in between.
  bg.gameObject().AddComponent<melodeck::BackgroundColorSetter>();
  EXPECT_EQ(image->color(), melodeck::BackgroundColorSetterConfiguration::DefaultColor);

  // A view 0.005 shorter than its content hides its vertical slider.
  engine::Engine::Instance().BeginConstruction();
  auto& view = w.ui.Rect("view", 300, 0, 200, 200);
  auto& content = w.ui.Rect("content", 0, 0, 200, 200.005f, &view);
  auto* scroll = view.gameObject().AddComponent<melodeck::CustomScrollRect>();
  scroll->content = &content;
  scroll->horizontal = false;
  auto* slider = w.ui.Rect("slider", 520, 0, 20, 200).gameObject().AddComponent<engine::Slider>();
  auto* extension = view.gameObject().AddComponent<melodeck::ScrollRectSliderExtension>();
  extension->VerticalSlider = slider;
  engine::Engine::Instance().EndConstruction();
  w.ui.Step();
  EXPECT_FALSE(slider->gameObject().activeSelf());
  // Now the content is 200 taller than the view, so the slider must come back on the next frame.
  content.set_sizeDelta({200, 400});
  w.ui.Step();
  EXPECT_TRUE(slider->gameObject().activeSelf());
  // On a view that scrolls only vertically, a sideways wheel turn to the right scrolls as the
  // wheel turned up does (the toolkit alone would scroll the other way); the event stays as it was.
  scroll->scrollSensitivity = 20;
  // Starts each turn from the middle, so results can be compared, and checks that the caller's
  // event keeps its delta.
  auto wheelTo = [&](engine::Vector2 delta) {
    engine::PointerEventData wheel(engine::EventSystem::current());
    wheel.scrollDelta = delta;
    scroll->set_verticalNormalizedPosition(0.5f);
    scroll->OnScroll(wheel);
    EXPECT_EQ(wheel.scrollDelta, delta);
    return scroll->verticalNormalizedPosition();
  };
  const float up = wheelTo({0, 1});
  // Rules out a wheel that does nothing, which would make the comparison below pass for no reason.
  EXPECT_NE(up, 0.5f);
  EXPECT_FLOAT_EQ(wheelTo({1, 0}), up);
  // The slider moves the view at once, whereas a change of the view reaches the slider on the next
  // frame, hence the Step below.
  slider->set_value(1.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
  scroll->set_verticalNormalizedPosition(0.25f);
  w.ui.Step();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
}

}  // namespace
