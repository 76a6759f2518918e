/*
 * Drives buttons, toggles, sliders, scroll views and keyboard navigation through simulated input
 * and checks the state, events and geometry that result. A test builds a small scene on the
 * fixture's canvas, runs `Step` so that components settle, then moves the mouse or sets input and
 * compares values. Coordinates have their origin at the lower left, so a larger y is higher on the
 * screen. Listeners capture locals of the test by reference, so counters and logs are declared in
 * the same scope that fires the events. `MakeList` builds the scroll view shared by the two scroll
 * tests.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// The rectangle covers x 100 to 260 and y 100 to 140, so (150, 120) hits it and (500, 500) misses.
// The expected count stays at 1 through every later click, so a stray invocation in any later
// phase would show up.
TEST(ButtonTest, ClickInvokesOnceAndNotWhenDisabledOrBlockedByAGroup) {
  UIFixture ui;
  auto& r = ui.Rect("button", 100, 100, 160, 40);
  auto* image = r.gameObject().AddComponent<Image>();
  auto* button = r.gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ui.Step();
  // No target graphic was assigned: the button picked up the Image on its own object, which is why
  // the Image is added first.
  EXPECT_EQ(button->targetGraphic.get(), image);
  ui.MoveMouse(150, 120);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  ui.Press();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  // The tint changes over several frames, so the colour is compared after ten frames and not
  // straight after the press, when the state is already Pressed.
  ui.Step(10);
  EXPECT_EQ(image->tintColor(), button->colors.pressedColor) << "the tint fades to the pressed colour";
  ui.Release();
  EXPECT_EQ(clicks, 1);
  ui.Click(500, 500);
  EXPECT_EQ(clicks, 1);

  button->set_interactable(false);
  ui.Click(150, 120);
  EXPECT_EQ(clicks, 1);
  button->set_interactable(true);
  // The button itself is interactable again here, so the block comes from the group alone. The
  // group also changes the reported selection state to Disabled, although the button's own flag is
  // still true.
  r.gameObject().AddComponent<CanvasGroup>()->interactable = false;
  ui.Click(150, 120);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST(ToggleTest, GroupKeepsOneOnAndSetsWithOrWithoutNotifying) {
  UIFixture ui;
  auto* group = ui.canvas->gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::vector<bool>> changes(3);
  for (int i = 0; i < 3; ++i) {
    // The toggles start at x = 100, 200 and 300 and are 40 wide, so the clicks at (320, 120) land
    // in the third, which spans 300 to 340.
    auto& r = ui.Rect("t" + std::to_string(i), 100.0f + 100.0f * static_cast<float>(i), 100, 40, 40);
    r.gameObject().AddComponent<Image>();
    auto* t = r.gameObject().AddComponent<Toggle>();
    // Switched off before joining the group and before a listener exists, so the group starts with
    // no toggle on and has to choose one itself during the first frame.
    t->SetIsOnWithoutNotify(false);
    t->set_group(group);
    // `i` is captured by value because the loop variable is gone when the listener runs; `changes`
    // already has its three entries, so the reference and index stay valid.
    t->onValueChanged.AddListener([&changes, i](bool on) { changes[static_cast<size_t>(i)].push_back(on); });
    toggles.push_back(t);
  }
  ui.Step();
  EXPECT_TRUE(toggles[0]->isOn()) << "a group that does not allow switching off turns the first on";
  // Setup may already have reported changes, such as the group turning the first toggle on.
  // Dropping them lets the later checks compare whole histories.
  for (auto& c : changes) c.clear();

  ui.Click(320, 120);  // the third
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
  EXPECT_EQ(changes[0], std::vector<bool>{false});
  EXPECT_EQ(changes[2], std::vector<bool>{true});

  ui.Click(320, 120);  // clicking the one that is on keeps it on, and still reports it
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(changes[2], (std::vector<bool>{true, true}));

  // A silent change still goes through the group: the second toggle comes on and the third goes
  // off. The third's history keeps the two entries from its two clicks, and the second's stays
  // empty.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(changes[1].size(), 0u);
  EXPECT_EQ(changes[2].size(), 2u) << "switched off without notifying either";

  // Turning everything off explicitly works even though `allowSwitchOff` is false; that flag does
  // not stop this call from leaving the group with nothing on.
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_FALSE(group->allowSwitchOff);

  auto* other = ui.canvas->gameObject().AddComponent<ToggleGroup>();
  // The first toggle belongs to `group`, so announcing it to a different group is rejected with an
  // exception instead of being ignored.
  EXPECT_THROW(other->NotifyToggleOn(toggles[0]), std::invalid_argument);
}

TEST(SliderTest, PressOnTheTrackAndDragSetTheValue) {
  UIFixture ui;
  auto& track = ui.Rect("slider", 100, 100, 200, 20);
  track.gameObject().AddComponent<Image>();
  auto* slider = track.gameObject().AddComponent<Slider>();
  // The handle area is as wide as the track, so pointer positions map onto the value over the full
  // 200 units from x = 100 to x = 300.
  auto& area = ui.Rect("handle area", 0, 0, 200, 20, &track);
  auto& handle = ui.Rect("handle", 0, 0, 20, 20, &area);
  handle.gameObject().AddComponent<Image>();
  slider->handleRect = &handle;
  slider->set_minValue(0);
  slider->set_maxValue(10);
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  ui.Step();
  // Pressing the track away from the handle makes the value jump there: (250 - 100) / 200 = 0.75,
  // which is 7.5 in the range 0 to 10. The handle is placed by its anchors, so its anchor x
  // becomes the same 0.75.
  ui.MoveMouse(250, 110);
  ui.Press();
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  EXPECT_FLOAT_EQ(handle.anchorMin().x, 0.75f);
  ui.MoveMouse(400, 110);  // beyond the end
  ui.Release();
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  slider->wholeNumbers = true;
  // With whole numbers on, 3.4 is rounded to 3. The final comparison of `values` shows that this
  // silent set reported nothing, and that the drag past the end reported the clamped 10 once.
  slider->SetValueWithoutNotify(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  EXPECT_EQ(values, (std::vector<float>{7.5f, 10.0f}));
}

// Plain pointers into the scene that `MakeList` builds; the struct does not delete what they point
// to, so it must not be used after the fixture's scene is gone.
struct ScrollList {
  RectTransform* viewport;
  RectTransform* content;
  ScrollRect* scroll;
  Scrollbar* bar;
};

// Builds a 300 by 400 masked view with a column of 40 high rows and a scrollbar along its right
// edge at x = 400. The content height is not set here: it follows from the rows, so 200 rows give
// 8000 and 50 rows give 2000.
ScrollList MakeList(UIFixture& ui, int rows) {
  auto& view = ui.Rect("scroll", 100, 100, 300, 400);
  view.gameObject().AddComponent<Image>();
  view.gameObject().AddComponent<RectMask2D>();
  auto* scroll = view.gameObject().AddComponent<ScrollRect>();
  auto& content = ui.Rect("content", 0, 0, 0, 0, &view);
  // Anchored to the view's top edge, stretched across its width and pivoted at the top, the
  // content grows downwards. Its anchored y is therefore 0 at the top of the list and rises as the
  // list scrolls towards the end.
  content.set_anchorMin({0, 1});
  content.set_anchorMax({1, 1});
  content.set_pivot({0.5f, 1});
  content.set_anchoredPosition({0, 0});
  auto* layout = content.gameObject().AddComponent<VerticalLayoutGroup>();
  // Without this the group could stretch rows to fill spare height; the tests count on rows of
  // exactly 40.
  layout->childForceExpandHeight = false;
  content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < rows; ++i) {
    auto& row = ui.Rect("row" + std::to_string(i), 0, 0, 10, 10, &content);
    row.gameObject().AddComponent<Image>();
    row.gameObject().AddComponent<LayoutElement>()->preferredHeightValue = 40;
  }
  auto& barRect = ui.Rect("bar", 400, 100, 16, 400);
  barRect.gameObject().AddComponent<Image>();
  auto& handle = ui.Rect("handle", 0, 0, 0, 0, &barRect);
  handle.gameObject().AddComponent<Image>();
  auto* bar = barRect.gameObject().AddComponent<Scrollbar>();
  bar->direction = Scrollbar::Direction::BottomToTop;
  bar->handleRect = &handle;
  scroll->content = &content;
  scroll->horizontal = false;
  scroll->verticalScrollbar = bar;
  // Toggled after the content and scrollbar are assigned, so that the enabling step runs with both
  // in place.
  scroll->set_enabled(false);
  scroll->set_enabled(true);
  // Layout has to run before callers read the content height or set a normalized position, since
  // the scroll range depends on that height.
  ui.Step(2);
  return {&view, &content, scroll, bar};
}

TEST(ScrollRectTest, AFlungListGlidesAndSettlesInsideItsBounds) {
  UIFixture ui;
  ScrollList list = MakeList(ui, 200);
  EXPECT_FLOAT_EQ(list.content->rectSize().y, 8000);
  EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";
  EXPECT_NEAR(list.bar->size(), 400.0f / 8000.0f, 1e-4f);

  // Fling upwards: 30 px per frame for 5 frames, then let go.
  ui.MoveMouse(250, 200);
  ui.Press();
  // Dragging upwards raises the content and so increases its anchored y. At 60 frames a second, 30
  // px per frame is about 1800 px per second; the check for 500 leaves ample room for smoothing.
  for (int i = 1; i <= 5; ++i) ui.MoveMouse(250, 200.0f + 30.0f * static_cast<float>(i));
  ui.Release();
  float afterRelease = list.content->anchoredPosition().y;
  EXPECT_GT(list.scroll->velocity().y, 500.0f);
  ui.Step(10);
  EXPECT_GT(list.content->anchoredPosition().y, afterRelease + 20.0f) << "inertia carries it on";
  // Long enough for the glide to die out. The velocity is compared with exactly zero, so it must
  // come to a stop and not merely become small.
  ui.Step(400);
  EXPECT_EQ(list.scroll->velocity(), Vector2::zero());
  float y = list.content->anchoredPosition().y;
  EXPECT_GE(y, 0.0f);
  EXPECT_LE(y, 8000.0f - 400.0f);

  // Pulled past the top, it springs back to the edge.
  list.scroll->set_verticalNormalizedPosition(1.0f);
  ui.Step();
  ui.MoveMouse(250, 400);
  ui.Press();
  // The pointer moves 200 px down while the list is already at its top. The content follows past
  // the edge, hence a negative y, but by less than those 200 px.
  for (int i = 1; i <= 5; ++i) ui.MoveMouse(250, 400.0f - 40.0f * static_cast<float>(i));
  float stretched = list.content->anchoredPosition().y;
  EXPECT_LT(stretched, 0.0f);
  EXPECT_GT(stretched, -200.0f) << "elastic: the content moves less than the pointer past the edge";
  ui.Release();
  ui.Step(120);
  EXPECT_NEAR(list.content->anchoredPosition().y, 0.0f, 0.5f);
  EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST(ScrollRectTest, MovementTypesNormalizedPositionAndWheel) {
  UIFixture ui;
  ScrollList list = MakeList(ui, 50);  // 2000 high in a 400 view
  // Normalized position 0 is the end of the list and 1 its top. With 2000 of content in a 400 view
  // the range is 1600, so y = (1 - position) * 1600: 0 gives 1600 and 0.5 gives 800.
  list.scroll->set_verticalNormalizedPosition(0.0f);
  EXPECT_NEAR(list.content->anchoredPosition().y, 1600.0f, 0.02f);
  list.scroll->set_verticalNormalizedPosition(0.5f);
  EXPECT_NEAR(list.content->anchoredPosition().y, 800.0f, 0.02f);

  list.scroll->movementType = ScrollRect::MovementType::Clamped;
  list.scroll->set_verticalNormalizedPosition(1.0f);
  ui.Step();
  // The wheel acts on what lies under the pointer, so the mouse is placed inside the view first.
  ui.MoveMouse(250, 300);
  ui.input->scroll = {0, 10};  // wheel up at the top: stays clamped
  ui.Step();
  EXPECT_NEAR(list.content->anchoredPosition().y, 0.0f, 0.02f);
  // A negative wheel value scrolls towards the end, here at one pixel of content per unit of
  // scroll.
  ui.input->scroll = {0, -25};
  ui.Step();
  EXPECT_NEAR(list.content->anchoredPosition().y, 25.0f, 0.02f);

  list.scroll->movementType = ScrollRect::MovementType::Unrestricted;
  // Position 1.5 corresponds to y = (1 - 1.5) * 1600 = -800, well past the top. The thirty frames
  // give a spring or clamp the time to pull it back if one were active.
  list.scroll->set_verticalNormalizedPosition(1.5f);
  ui.Step(30);
  EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1.5f, 1e-3f) << "unrestricted stays past the end";

  list.scroll->movementType = ScrollRect::MovementType::Elastic;
  // Value 0 of a bottom-to-top bar is its lower end, which is the end of the list. The content
  // moves within this call, with no frame in between.
  list.bar->set_value(0.0f);  // the scrollbar drives the view
  EXPECT_NEAR(list.content->anchoredPosition().y, 1600.0f, 0.02f);
}

}  // namespace

namespace {

// Three buttons stand in a row at x = 100, 300 and 500, so the first has a neighbour to its right
// but none to the left or above. Navigation uses these positions, as no links have been assigned.
TEST(SelectableTest, ArrowKeysNavigateBetweenNeighboursAndSubmitPresses) {
  UIFixture ui;
  std::vector<Button*> buttons;
  std::vector<int> clicks(3, 0);
  for (int i = 0; i < 3; ++i) {
    auto& r = ui.Rect("b" + std::to_string(i), 100.0f + 200.0f * static_cast<float>(i), 100, 160, 40);
    r.gameObject().AddComponent<Image>();
    auto* b = r.gameObject().AddComponent<Button>();
    b->onClick.AddListener([&clicks, i] { ++clicks[static_cast<size_t>(i)]; });
    buttons.push_back(b);
  }
  ui.Step();
  buttons[0]->Select();
  EXPECT_EQ(buttons[0]->FindSelectableOnRight(), buttons[1]);
  EXPECT_EQ(buttons[0]->FindSelectableOnLeft(), nullptr);
  EXPECT_EQ(buttons[0]->FindSelectableOnUp(), nullptr);

  ui.input->axes["Horizontal"] = 1;
  ui.input->buttonsDown.insert("Horizontal");
  ui.Step();
  EXPECT_EQ(ui.eventSystem->currentSelectedGameObject(), &buttons[1]->gameObject());
  ui.Step(5);  // held: no repeat before the repeat delay
  EXPECT_EQ(ui.eventSystem->currentSelectedGameObject(), &buttons[1]->gameObject());
  // Together with the earlier frames the key has been held for more than half a second, past the
  // repeat delay. The third button is the last in the row, so further repeats have nowhere to go
  // and the exact number does not matter.
  ui.Step(30);
  EXPECT_EQ(ui.eventSystem->currentSelectedGameObject(), &buttons[2]->gameObject());
  // Releases the direction and lets a frame pass, so that a held arrow key cannot move the
  // selection while Submit is tested.
  ui.input->axes.clear();
  ui.Step();

  ui.input->buttonsDown.insert("Submit");
  ui.Step();
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(buttons[2]->currentSelectionState(), Selectable::SelectionState::Selected);

  // Explicit mode uses just the assigned links. Left yields null although the second button lies
  // on that side, because `selectOnLeft` was not set.
  buttons[2]->navigation.mode = Navigation::Mode::Explicit;
  buttons[2]->navigation.selectOnUp = buttons[0];
  EXPECT_EQ(buttons[2]->FindSelectableOnUp(), buttons[0]);
  EXPECT_EQ(buttons[2]->FindSelectableOnLeft(), nullptr);
}

// State sprites are shown as an override over the image's own sprite. A state without a sprite
// clears the override, so the pressed sprite does not linger after release, when the pointer still
// rests on the button.
TEST(SelectableTest, SpriteSwapShowsTheStateSprites) {
  UIFixture ui;
  auto& r = ui.Rect("b", 100, 100, 160, 40);
  auto* image = r.gameObject().AddComponent<Image>();
  auto* b = r.gameObject().AddComponent<Button>();
  auto pressed = Sprite::Create(Texture2D::Create(2, 2), {0.5f, 0.5f});
  auto disabled = Sprite::Create(Texture2D::Create(2, 2), {0.5f, 0.5f});
  b->transition = Selectable::Transition::SpriteSwap;
  b->spriteState.pressedSprite = pressed;
  b->spriteState.disabledSprite = disabled;
  ui.Step();
  ui.MoveMouse(150, 120);
  ui.Press();
  EXPECT_EQ(image->activeSprite(), pressed);
  ui.Release();
  EXPECT_EQ(image->overrideSprite, nullptr) << "highlighted has no sprite of its own";
  b->set_interactable(false);
  EXPECT_EQ(image->activeSprite(), disabled);
}

// Cloning has to redirect references that point inside the copied hierarchy. The toggle refers to
// an Image on its own object and another on a child, so both kinds of link are compared with the
// copy's parts.
TEST(ControlsCloneTest, InstantiatedControlsReferToTheirOwnParts) {
  UIFixture ui;
  auto& r = ui.Rect("toggle", 100, 100, 40, 40);
  auto* back = r.gameObject().AddComponent<Image>();
  auto* toggle = r.gameObject().AddComponent<Toggle>();
  auto& check = ui.Rect("check", 0, 0, 40, 40, &r);
  toggle->graphic = check.gameObject().AddComponent<Image>();
  int originalCalls = 0;
  toggle->onValueChanged.AddListener([&](bool) { ++originalCalls; });
  GameObject* copy = GameObject::Instantiate(r.gameObject(), &ui.canvas->transform());
  auto* copied = copy->GetComponent<Toggle>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->targetGraphic.get(), copy->GetComponent<Image>());
  EXPECT_NE(copied->targetGraphic.get(), back);
  EXPECT_EQ(copied->graphic.get(), copy->transform().GetChild(0).gameObject().GetComponent<Image>());
  EXPECT_EQ(dynamic_cast<RectTransform&>(copy->transform()).rectSize(), Vector2(40, 40));
  // Flipping the current value guarantees a real change, so a listener carried over from the
  // original would be called and counted.
  copied->set_isOn(!copied->isOn());
  EXPECT_EQ(originalCalls, 0) << "a copy starts without the original's listeners";
}

}  // namespace
