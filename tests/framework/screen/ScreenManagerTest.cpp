/*
 * Replaces the platform's screen values with fake ones and checks how ScreenManager reports
 * changes and how the layout helpers react. Tests write to FakeScreen; a manager reads it when
 * created and on later steps, and raises static events that the fixture turns into short strings.
 * The fitters are mostly called directly with an aspect ratio, so their results follow from that
 * number and their settings. The fixture resets the manager's static state and FakeScreen before
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UITestSupport.h"
#include "framework/screen/AnchoringArea.h"
#include "framework/screen/AspectRatioFitterByBlockers.h"
#include "framework/screen/AspectRatioFitterByOrthographicSize.h"
#include "framework/screen/AspectRatioFitterByScale.h"
#include "framework/screen/DPIScaler.h"
#include "framework/screen/SafeAreaCanvasHelper.h"
#include "framework/screen/ScreenManager.h"

using namespace melodeck;
using engine::ScreenOrientation;

namespace {

// Static because AddComponent creates the manager, which reads these values while being created,
// so they must be in place before it exists.
struct FakeScreen {
  static inline int width = 1280, height = 800;
  static inline float dpi = 96;
  static inline engine::Rect safe{0, 0, 1280, 800};
  static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

class FakeScreenManager : public ScreenManager {
 protected:
  int PlatformWidth() const override { return FakeScreen::width; }
  int PlatformHeight() const override { return FakeScreen::height; }
  float PlatformDpi() const override { return FakeScreen::dpi; }
  engine::Rect PlatformSafeArea() const override { return FakeScreen::safe; }
  ScreenOrientation PlatformOrientation() const override { return FakeScreen::orientation; }
};

class ScreenManagerTest : public ::testing::Test {
 protected:
  ScreenManagerTest() {
    ScreenManager::ResetForTests();
    FakeScreen::width = 1280;
    FakeScreen::height = 800;
    FakeScreen::dpi = 96;
    FakeScreen::safe = {0, 0, 1280, 800};
    FakeScreen::orientation = ScreenOrientation::LandscapeLeft;
    // Subscribed before a manager exists, so the events raised during its creation are recorded
    // too.
    ScreenManager::ScreenSizeChanged.Add([this](const ScreenManager::ScreenSizeChangeEventArgs& a) {
      events.push_back("size " + std::to_string(a.ScreenWidth) + "x" + std::to_string(a.ScreenHeight));
    });
    ScreenManager::SafeAreaChanged.Add([this](const ScreenManager::SafeAreaChangeEventArgs&) { events.push_back("safe"); });
    ScreenManager::ScreenOrientationChanged.Add([this](const ScreenManager::ScreenOrientationChangeEventArgs&) { events.push_back("turn"); });
  }
  ~ScreenManagerTest() override { ScreenManager::ResetForTests(); }
  FakeScreenManager* Make(const std::string& name = "Screen Manager") {
    return engine::GameObject::Create(name)->AddComponent<FakeScreenManager>();
  }

  ui_test::UIFixture ui;
  testing_support::LogCapture logs;
  std::vector<std::string> events;
};

// The diagonals are 600, 300 and 2700 px, divided by the dpi. Six inches lies 2/11 of the way from
// 1 down to 0.7, about 0.945; the other two give the ends.
TEST(ScreenScaleTest, UIScaleMultiplierFollowsTheScreenDiagonal) {
  EXPECT_NEAR(ScreenManager::UIScaleMultiplierFor(480, 360, 100), 1 - 0.3f * 2 / 11, 1e-6f);  // 6 inches
  EXPECT_FLOAT_EQ(ScreenManager::UIScaleMultiplierFor(240, 180, 100), 1.0f);                   // 3 inches
  EXPECT_FLOAT_EQ(ScreenManager::UIScaleMultiplierFor(2160, 1620, 100), 0.7f);                 // 27 inches
}

TEST_F(ScreenManagerTest, RaisesSizeOnCreationAndAgainOnTheFirstFrameWithTheSafeArea) {
  auto* m = Make();
  EXPECT_EQ(events, (std::vector<std::string>{"size 1280x800", "turn"}));
  ui.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"size 1280x800", "turn", "size 1280x800", "safe"}));
  // An unchanged frame raises nothing, while one more pixel of width is enough for a size event.
  // The safe area does not change again, so the turn to portrait brings no second safe.
  ui.Step();
  EXPECT_EQ(events.size(), 4u);
  FakeScreen::width = 800;
  FakeScreen::height = 1280;
  FakeScreen::orientation = ScreenOrientation::Portrait;
  ui.Step();
  FakeScreen::width = 801;
  ui.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"size 1280x800", "turn", "size 1280x800", "safe", "size 800x1280", "turn", "size 801x1280"}));
  EXPECT_FALSE(ScreenManager::IsOrientationLandscape());
  EXPECT_EQ(ScreenManager::instance(), m);
}

TEST_F(ScreenManagerTest, ASecondManagerIsReportedAndTheFirstStaysRegistered) {
  auto* first = Make("a");
  Make("b");
  EXPECT_TRUE(logs.Contains("Multiple instances of FakeScreenManager"));
  EXPECT_EQ(ScreenManager::instance(), first);
}

TEST_F(ScreenManagerTest, TheDragThresholdIsScaledFromItsBaseOncePerManager) {
  // Set before Make, which scales it during creation. 320 dpi turns 10 into 20, and 100 dpi later
  // gives 10 again, so each manager works from the stored base and not from the current 20.
  ui.eventSystem->pixelDragThreshold = 10;
  FakeScreen::dpi = 320;
  auto* m = Make();
  EXPECT_EQ(ui.eventSystem->pixelDragThreshold, 20);
  // A scene change brings a new manager: the threshold does not grow again.
  engine::Object::DestroyImmediate(&m->gameObject());
  Make();
  EXPECT_EQ(ui.eventSystem->pixelDragThreshold, 20);
  engine::Object::DestroyImmediate(&ScreenManager::instance()->gameObject());
  FakeScreen::dpi = 100;
  Make();
  EXPECT_EQ(ui.eventSystem->pixelDragThreshold, 10);
}

TEST_F(ScreenManagerTest, AnchoringAreaKeepsOneExtentOfTheReference) {
  auto* area = ui.Rect("area", 0, 0, 10, 10).gameObject().AddComponent<AnchoringArea>();
  // The reference is 1920 x 1080. Wider screens keep the height (1080 * 2 = 2160), narrower ones
  // the width (1920 / 1.5 = 1280). The ratio is limited: 3.0 counts as 2.5 and 0.5 as 1.
  const std::pair<float, engine::Vector2> cases[] = {
      {2.0f, {2160, 1080}}, {1.5f, {1920, 1280}}, {3.0f, {2700, 1080}}, {0.5f, {1920, 1920}}, {16.0f / 9.0f, {1920, 1080}}};
  for (const auto& [aspect, size] : cases) {
    area->ProcessAspectRatio(aspect);
    EXPECT_EQ(area->rectTransform->sizeDelta(), size) << aspect;
  }
  Make();  // a size event reaches the subscribed area
  ui.Step();
  EXPECT_EQ(area->rectTransform->sizeDelta(), engine::Vector2(1920, 1200));  // 1.6 (1280 x 800)
}

TEST_F(ScreenManagerTest, BlockersCoverEverythingOutsideTheWindow) {
  auto* root = engine::GameObject::Create("Blockers");
  for (const char* n : {"top", "right", "bottom", "left"}) engine::GameObject::Create(n, &root->transform());
  auto* fitter = root->AddComponent<AspectRatioFitterByBlockers>();
  fitter->blockersParent = &root->transform();
  fitter->Setup();
  fitter->ProcessAspectRatio(1.0f);  // clamped to 1.6: W 1920, H 1200
  // Top and bottom span the full 100000 and are (100000 - 1200) / 2 = 49400 high; their centres
  // lie half the window plus half a blocker away. The side ones are (100000 - 1920) / 2 = 49040
  // wide and only as high as the window, so they do not overlap the others.
  EXPECT_EQ(fitter->topBlocker->localScale(), engine::Vector3(100000, 49400, 0));
  EXPECT_EQ(fitter->topBlocker->localPosition(), engine::Vector3(0, 600 + 24700, 0));
  EXPECT_EQ(fitter->bottomBlocker->localPosition(), engine::Vector3(0, -(600 + 24700), 0));
  EXPECT_EQ(fitter->rightBlocker->localScale(), engine::Vector3(49040, 1200, 0));
  EXPECT_EQ(fitter->leftBlocker->localPosition(), engine::Vector3(-(960 + 24520), 0, 0));
}

TEST_F(ScreenManagerTest, OrthographicSizeAndScaleFitters) {
  auto* cam = engine::GameObject::Create("Camera");
  auto* camera = cam->AddComponent<engine::Camera>();
  // The fitter takes 5 as its base, so it is set before the fitter is added. Half of 16:9 doubles
  // it to 10. A lower bound of 1 makes 0.5 count as 1, giving 8.89, and the wider 2.0 keeps 5.
  camera->set_orthographicSize(5);
  auto* ortho = cam->AddComponent<AspectRatioFitterByOrthographicSize>();
  ortho->ProcessAspectRatio(16.0f / 18.0f);
  EXPECT_NEAR(camera->orthographicSize(), 10.0f, 1e-4f);
  ortho->minAspectRatioLowerBound = 1.0f;
  ortho->ProcessAspectRatio(0.5f);
  EXPECT_NEAR(camera->orthographicSize(), 5 * (16.0f / 9.0f), 1e-4f);
  ortho->ProcessAspectRatio(2.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);

  auto* scaler = engine::GameObject::Create("Scaled")->AddComponent<AspectRatioFitterByScale>();
  scaler->scaleMultiplier = 2;
  // The scale is 16/9 divided by the ratio, here 0.5, times the multiplier 2. ScaleFor leaves the
  // multiplier out: inverted it gives 2, and with the upper bound 3.0 counts as 2.0, giving 1.125.
  // Below 16:9 it stays 1 unless scaleIfBelowMin is set.
  scaler->ProcessAspectRatio(32.0f / 9.0f);
  EXPECT_EQ(scaler->transform().localScale(), engine::Vector3(1, 1, 1));
  scaler->invertScaling = true;
  EXPECT_FLOAT_EQ(scaler->ScaleFor(32.0f / 9.0f), 2.0f);
  scaler->maxAspectRatioUpperBound = 2.0f;
  EXPECT_FLOAT_EQ(scaler->ScaleFor(3.0f), 2.0f / (16.0f / 9.0f));
  EXPECT_FLOAT_EQ(scaler->ScaleFor(1.0f), 1.0f);
  scaler->scaleIfBelowMin = true;
  scaler->invertScaling = false;
  EXPECT_FLOAT_EQ(scaler->ScaleFor(8.0f / 9.0f), 2.0f);
}

TEST_F(ScreenManagerTest, DPIScalerAndSafeAreaHelper) {
  FakeScreen::width = 2160;
  FakeScreen::height = 1620;
  FakeScreen::dpi = 100;
  Make();
  auto* scaler = ui.canvas->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1000, 512};
  auto* dpi = ui.canvas->gameObject().AddComponent<DPIScaler>();
  ui.Step();
  // The diagonal is 27 inches, so the multiplier is 0.7 and the reference height grows to about
  // 731. The forced height below ignores the multiplier.
  EXPECT_NEAR(scaler->referenceResolution.y, 512 / 0.7f, 1e-3f);
  EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1000);
  dpi->forceReferenceHeight = true;
  dpi->Apply();
  EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 512);

  auto& safe = ui.Rect("safe", 0, 0, 10, 10);
  auto* helper = ui.canvas->gameObject().AddComponent<SafeAreaCanvasHelper>();
  helper->safeAreaTransform = &safe;
  // Canvas units times the scale factor give pixels, the unit of the area passed to Apply. The
  // anchors are fractions of that size: 0.1 to 0.1 + 0.8 across and 0 to 0.5 up.
  engine::Vector2 size = ui.canvas->rectTransform().rectSize() * ui.canvas->scaleFactor();
  helper->Apply({size.x * 0.1f, 0, size.x * 0.8f, size.y * 0.5f});
  EXPECT_EQ(safe.anchorMin(), engine::Vector2(0.1f, 0));
  EXPECT_EQ(safe.anchorMax(), engine::Vector2(0.9f, 0.5f));
}

}  // namespace
