/*
 * Checks how anchors, pivot, size delta and anchored position become world corners, and how a
 * canvas gets its size, scale, draw depths and group alpha. The rectangle tests build small trees
 * on a bare engine and read results straight after the setters. The canvas tests that use
 * UIFixture step a frame first, since scale and depth are refreshed there. World y runs upwards.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// The reference cast throws std::bad_cast if the transform is not a RectTransform. A null parent
// makes a root, and the tests never delete what they get back.
RectTransform& NewRect(const std::string& name, Transform* parent) {
  return dynamic_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

TEST(RectTransformTest, AnchoredPositionAndSizePlaceTheRectangleInTheParent) {
  testing_support::EngineFixture fx;
  RectTransform& parent = NewRect("parent", nullptr);
  parent.set_sizeDelta({200, 100});  // centred on its pivot at the origin: x -100..100, y -50..50
  RectTransform& child = NewRect("child", &parent);
  child.set_anchorMin({1, 1});
  child.set_anchorMax({1, 1});
  child.set_pivot({1, 1});
  child.set_sizeDelta({40, 20});
  // Anchor and pivot are both the upper right corner, so the child's upper right lies at (100, 50)
  // + (-10, -5) = (90, 45), and its size puts the lower left at (50, 25).
  child.set_anchoredPosition({-10, -5});
  auto corners = child.GetWorldCorners();
  EXPECT_EQ(corners[0], Vector3(50, 25, 0));   // bottom left
  EXPECT_EQ(corners[2], Vector3(90, 45, 0));   // top right
  EXPECT_EQ(child.rectSize(), Vector2(40, 20));
  EXPECT_EQ(child.rectMin(), Vector2(-40, -20));
}

TEST(RectTransformTest, StretchedChildFollowsItsParentAndKeepsItsOffsets) {
  testing_support::EngineFixture fx;
  RectTransform& parent = NewRect("parent", nullptr);
  parent.set_sizeDelta({200, 100});
  RectTransform& child = NewRect("child", &parent);
  child.set_anchorMin({0, 0});
  child.set_anchorMax({1, 1});
  child.set_offsetMin({10, 5});
  child.set_offsetMax({-10, -5});
  EXPECT_EQ(child.rectSize(), Vector2(180, 90));
  // Only the parent changes. Its lower left moves to (-150, -100), and the offsets of 10 and 5
  // give the corner (-140, -95).
  parent.set_sizeDelta({300, 200});
  EXPECT_EQ(child.rectSize(), Vector2(280, 190));
  EXPECT_EQ(child.GetWorldCorners()[0], Vector3(-140, -95, 0));
  EXPECT_EQ(child.offsetMin(), Vector2(10, 5));
  EXPECT_EQ(child.offsetMax(), Vector2(-10, -5));
}

TEST(RectTransformTest, EdgeInsetsAndSizesWithCurrentAnchors) {
  testing_support::EngineFixture fx;
  RectTransform& parent = NewRect("parent", nullptr);
  parent.set_sizeDelta({200, 100});
  RectTransform& child = NewRect("child", &parent);
  // The inset runs inwards from the named edge: top 50 - 10 = 40, and a height of 30 reaches down
  // to 10.
  child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
  child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 50);
  auto c = child.GetWorldCorners();
  EXPECT_EQ(c[1], Vector3(-80, 40, 0));  // top left: 20 from the left, 10 below the top
  EXPECT_EQ(c[3], Vector3(-30, 10, 0));
  child.set_anchorMin({0, 0});
  child.set_anchorMax({1, 0});
  // The anchors now span the parent's width of 200, so the size delta holds the difference, 120 -
  // 200 = -80.
  child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
  EXPECT_FLOAT_EQ(child.rectSize().x, 120);
  EXPECT_FLOAT_EQ(child.sizeDelta().x, -80);
}

TEST(RectTransformTest, MovingTheTransformUpdatesTheAnchoredPosition) {
  testing_support::EngineFixture fx;
  RectTransform& parent = NewRect("parent", nullptr);
  parent.set_sizeDelta({200, 100});
  RectTransform& child = NewRect("child", &parent);
  child.set_anchorMin({0, 0});
  child.set_anchorMax({0, 0});
  child.SyncTree();
  // The anchor lies at the parent's lower left, (-100, -50), so local zero is 100 right of it and
  // 50 above.
  child.set_localPosition({0, 0, 0});
  EXPECT_EQ(child.anchoredPosition(), Vector2(100, 50));
  RectTransform& other = NewRect("other", nullptr);
  other.set_sizeDelta({10, 10});
  other.transform().set_position({500, 500, 0});
  // The flag keeps the world position while the anchored position is worked out again. The new
  // parent's lower left is at (495, 495).
  child.SetParent(&other, true);
  EXPECT_EQ(child.position(), Vector3(0, 0, 0));
  EXPECT_EQ(child.anchoredPosition(), Vector2(-495, -495));  // measured from the lower-left anchor of the new parent
}

TEST(CanvasTest, OverlayCanvasCoversTheScreenDividedByItsScale) {
  UIFixture ui;
  RectTransform& root = ui.canvas->rectTransform();
  EXPECT_EQ(root.rectSize(), Vector2(1280, 800));
  EXPECT_EQ(root.GetWorldCorners()[0], Vector3(0, 0, 0));
  auto* scaler = ui.canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {640, 400};
  // Both ratios, 1280 / 640 and 800 / 400, are 2. The root shrinks in its own units while its
  // world corners still cover the screen.
  ui.Step();
  EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 2.0f);
  EXPECT_EQ(root.rectSize(), Vector2(640, 400));
  EXPECT_EQ(root.GetWorldCorners()[2], Vector3(1280, 800, 0));
}

TEST(CanvasTest, ScalerModes) {
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {800, 600};
  // The width ratio is 1600 / 800 = 2 and the height ratio 600 / 600 = 1. Match 0.5 gives their
  // geometric mean, the square root of 2, not 1.5. Expand takes the smaller ratio and Shrink the
  // larger.
  struct Case {
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 screen;
    float expected;
  } cases[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1600, 600}, 2.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1600, 600}, 1.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1600, 600}, 1.41421356f},
      {CanvasScaler::ScreenMatchMode::Expand, 0, {1600, 600}, 1.0f},
      {CanvasScaler::ScreenMatchMode::Shrink, 0, {1600, 600}, 2.0f},
  };
  for (const auto& c : cases) {
    s.screenMatchMode = c.mode;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFor(c.screen), c.expected, 1e-5f);
  }
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(s.ScaleFor({1, 1}), 1.5f);
}

TEST(CanvasTest, DepthsFollowDrawOrderAndGroupsMultiplyAlpha) {
  UIFixture ui;
  auto& panel = ui.Rect("panel", 0, 0, 100, 100);
  auto* back = panel.gameObject().AddComponent<ui_test::Plain>();
  auto& item = ui.Rect("item", 0, 0, 10, 10, &panel);
  auto* front = item.gameObject().AddComponent<ui_test::Plain>();
  auto& later = ui.Rect("later", 0, 0, 10, 10);
  auto* last = later.gameObject().AddComponent<ui_test::Plain>();
  // Alpha multiplies down the hierarchy, so front gets 0.5 x 0.5 = 0.25, while last keeps 1
  // because it is the panel's sibling.
  auto* group = panel.gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto* inner = item.gameObject().AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  EXPECT_EQ(back->depth(), -1) << "not placed before the first pass";
  ui.Step();
  EXPECT_LT(back->depth(), front->depth());
  EXPECT_LT(front->depth(), last->depth());
  EXPECT_FLOAT_EQ(back->inheritedAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(front->inheritedAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(last->inheritedAlpha(), 1.0f);
  EXPECT_EQ(back->canvas(), ui.canvas);
}

}  // namespace
