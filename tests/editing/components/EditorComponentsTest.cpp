/*
 * Tests small editor components one at a time: the mouse cursor, the language swap, the screenshot
 * hooks, the donation dialog and the choice dialog width. Each test builds its objects in a test
 * engine, drives them by direct calls, engine steps, clicks or a raised event, and reads back
 * their public state. Much of that state is static, such as the cursor instance, the loaded
 * language and the dialog registrations, so the order of setup and teardown matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "editing/components/ChoiceDialogResizer.h"
#include "editing/components/DonateDialog.h"
#include "editing/components/MouseCursorTexturizer.h"
#include "editing/components/ObjectReplacerBasedOnLanguage.h"
#include "editing/components/ScreenshotSetup_OttavelMelodeck.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/ui/WidgetTestSupport.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

// ---- the hardware cursor ----

class CursorTest : public ::testing::Test {
 protected:
  // Declared before cursors because members are initialised in this order, and the engine has to
  // exist before an object is created in it.
  testing_support::EngineFixture fx;
  MouseCursorTexturizer* cursors = engine::GameObject::Create("Cursors")->AddComponent<MouseCursorTexturizer>();
};

TEST_F(CursorTest, EveryTypeHasItsPictureAndHotSpotAndThePlatformCursorShowsUntilTheFirstChange) {
  ASSERT_EQ(MouseCursorTexturizer::instance.get(), cursors);
  ASSERT_EQ(cursors->pointerCursors.size(), 5u);
  // Walks the table by index, so the entries must stand in the order of the enum values.
  for (int i = 0; i < 5; ++i) {
    const auto& entry = cursors->pointerCursors[static_cast<size_t>(i)];
    EXPECT_EQ(entry.Type, static_cast<PointerCursorType>(i));
    ASSERT_NE(entry.Texture, nullptr) << EnumName(entry.Type);
    EXPECT_EQ(entry.Texture->width(), 32);
    // Resize acts at the middle of its 32-pixel picture, 32 / 2 = 16; the other types act near the
    // top left corner.
    EXPECT_EQ(entry.Hotspot, entry.Type == PointerCursorType::Resize ? engine::Vector2(16, 16) : engine::Vector2(3, 3));
  }
  EXPECT_FALSE(engine::Cursor::isCustom());
  // Normal is already the current type, so this call changes nothing and the platform cursor
  // stays.
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Normal, false, false);
  EXPECT_FALSE(engine::Cursor::isCustom());
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Resize, false, false);
  EXPECT_TRUE(engine::Cursor::isCustom());
  EXPECT_EQ(engine::Cursor::hotspot(), engine::Vector2(16, 16));
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Resize);
  // Only values 0 to 4 have an entry, so 7 must throw rather than read past the table.
  EXPECT_THROW((void)MouseCursorTexturizer::GetCursorHotspot(static_cast<PointerCursorType>(7)), std::invalid_argument);
}

TEST_F(CursorTest, HelpModeBlocksTheStatesChangesAndReturnsToTheTypeItFound) {
  // Gives the reset something other than the default to return to.
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Add, false, false);
  // With both flags true the current type, Add, is saved and later changes are blocked until the
  // reset.
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Help, true, true);
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Help);
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Delete, false, false);
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Help);
  EXPECT_EQ(engine::Cursor::hotspot(), engine::Vector2(3, 3));
  // Brings back Add and not Delete: a change refused during the block is dropped, not kept for
  // later.
  MouseCursorTexturizer::ResetCursorType();
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Add);
  EXPECT_FALSE(cursors->IsBlockingCursorChangesUntilReset());
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Delete, false, false);
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Delete);
}

TEST_F(CursorTest, SettingTheCurrentTypeAgainSavesNothing) {
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Add, false, false);
  // Add is already current, so the flags have no effect. Had they been applied, the saved type
  // would be Add and later changes would be blocked.
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Add, true, true);
  EXPECT_EQ(cursors->SavedCursorType(), PointerCursorType::Normal);
  EXPECT_FALSE(cursors->IsBlockingCursorChangesUntilReset());
}

TEST_F(CursorTest, ASecondComponentLogsOnceAndLeavesTheFirstInCharge) {
  testing_support::LogCapture log;
  auto* second = engine::GameObject::Create("More Cursors")->AddComponent<MouseCursorTexturizer>();
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("Multiple instances of MouseCursorTexturizer!"));
  EXPECT_EQ(MouseCursorTexturizer::instance.get(), cursors);
  // Destroying the component that is not in charge must leave the static instance alone.
  engine::Object::DestroyImmediate(&second->gameObject());
  EXPECT_EQ(MouseCursorTexturizer::instance.get(), cursors);
  // Destroying the registered one clears the instance, and cursors must not be used after this
  // line.
  engine::Object::DestroyImmediate(&cursors->gameObject());
  EXPECT_FALSE(MouseCursorTexturizer::instance);
  // With no instance the call is ignored, and the type reads as Normal.
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Add, false, false);
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Normal);
}

// ---- the language swap ----

TEST(ObjectReplacerBasedOnLanguageTest, ShowsTheChineseObjectOnlyForChineseAndOnlyWhenItBegins) {
  const std::vector<std::pair<LanguageZone, bool>> cases = {
      {LanguageZone::zh_cn, true}, {LanguageZone::en_gb, false}, {LanguageZone::de_de, false}};
  for (auto [zone, chinese] : cases) {
    // A new engine for each case, because the component chooses only once, when it begins.
    testing_support::EngineFixture fx;
    Language::Load(zone, true);
    auto* normal = engine::GameObject::Create("Normal");
    auto* china = engine::GameObject::Create("Chinese");
    auto* swap = engine::GameObject::Create("Swap")->AddComponent<ObjectReplacerBasedOnLanguage>();
    swap->normalObject = normal;
    swap->chineseObject = china;
    // The first step lets the component begin, so the language and both object fields have to be
    // set before it.
    fx.Step();
    EXPECT_EQ(china->activeSelf(), chinese) << static_cast<int>(zone);
    EXPECT_EQ(normal->activeSelf(), !chinese) << static_cast<int>(zone);
    // Loads a language that would give the opposite choice; the objects must stay as they were.
    Language::Load(chinese ? LanguageZone::en_gb : LanguageZone::zh_cn, true);
    fx.Step();
    EXPECT_EQ(china->activeSelf(), chinese) << static_cast<int>(zone);
    Language::Unload();
  }
}

// ---- the screenshot hooks ----

TEST(ScreenshotSetupTest, TheRunSwitchesOffTheSheetAndHidesTheVersionThenGivesBackEveryState) {
  testing_support::EngineFixture fx;
  auto* on = engine::GameObject::Create("Sheet Actions")->AddComponent<engine::Component>();
  auto* off = engine::GameObject::Create("Other Sheet Actions")->AddComponent<engine::Component>();
  // Disabled beforehand, so the end of the run must restore each component's own state and not
  // simply enable them all.
  off->set_enabled(false);
  auto* version = engine::GameObject::Create(ScreenshotSetup_OttavelMelodeck::kVersionObjectName);
  auto* setup = engine::GameObject::Create("Screenshots")->AddComponent<ScreenshotSetup_OttavelMelodeck>();
  int alignments = 0;
  setup->findSheetActions = [&] { return std::vector<engine::Component*>{on, off}; };
  setup->alignSheetLeft = [&] { ++alignments; };

  setup->OnStartScreenshots();
  EXPECT_FALSE(on->enabled());
  EXPECT_FALSE(off->enabled());
  EXPECT_FALSE(version->activeSelf());
  setup->OnBeforeScreenshot();
  // A second call without a new start shows that the sheet is aligned for each picture, not once
  // per run.
  setup->OnBeforeScreenshot();
  EXPECT_EQ(alignments, 2);
  setup->OnEndScreenshots();
  EXPECT_TRUE(on->enabled());
  EXPECT_FALSE(off->enabled());
  EXPECT_TRUE(version->activeSelf());

  // Without a sheet, a version label or an aligner nothing is touched.
  engine::Object::DestroyImmediate(version);
  // Neither function is set here, so all three hooks have to cope with empty ones.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<ScreenshotSetup_OttavelMelodeck>();
  bare->OnStartScreenshots();
  bare->OnBeforeScreenshot();
  bare->OnEndScreenshots();
  EXPECT_TRUE(on->enabled());
}

// ---- the donation dialog ----

class DonateDialogTest : public ::testing::Test {
 protected:
  // The member w is built before this body runs, so the engine is ready. The static dialog and
  // input state is reset first, so that the registrations below start from nothing.
  DonateDialogTest() {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    DialogTemplates::Register();
    engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
    Language::Load(LanguageZone::en_gb, true);
  }
  // Runs before w is destroyed, so the static state is released while the engine still exists.
  ~DonateDialogTest() override {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    Language::Unload();
  }
  // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 50) and (300,
  // 90) give a click at (200, 70). The cast throws if the component has no RectTransform.
  void Click(const engine::Component& component) {
    const auto& rect = dynamic_cast<const engine::RectTransform&>(component.transform());
    auto c = rect.GetWorldCorners();
    w.ui.Click((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  }

  widget_test::WidgetFixture w;
};

TEST_F(DonateDialogTest, TheLinkRunsItsActionAndLeavesTheDialogOpenTheConfirmButtonCloses) {
  int donations = 0, confirmations = 0, cancellations = 0;
  DonateDialog* dialog = DonateDialog::Create([&] { ++donations; }, Dialog::Action::Owned([&] { ++confirmations; }, nullptr),
                                              Dialog::Action::Owned([&] { ++cancellations; }, nullptr));
  w.ui.Step(40);
  EXPECT_EQ(dialog->mainText->text(), Language::Get("donate-dialog-main"));
  EXPECT_EQ(dialog->portalLinkText->text(), "Support Melodeck");
  Click(*dialog->portalLink);
  // The second click only counts if the first one left the dialog open and the link usable.
  Click(*dialog->portalLink);
  EXPECT_EQ(donations, 2);
  EXPECT_TRUE(dialog->isShowing());
  // The dialog may be gone once the steps below have run, so after this only the counters are
  // read.
  Click(*dialog->ConfirmButton);
  w.ui.Step(40);
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(cancellations, 0);
  EXPECT_EQ(donations, 2);
}

TEST_F(DonateDialogTest, WithoutADonateActionTheLinkDoesNothing) {
  // All three actions are empty, so the click must not try to run one.
  DonateDialog* dialog = DonateDialog::Create({}, {}, {});
  w.ui.Step(40);
  Click(*dialog->portalLink);
  EXPECT_TRUE(dialog->isShowing());
}

// ---- widening the choice dialogs ----

TEST(ChoiceDialogResizerTest, TheWidthFollowsTheAspectRatioBetween480And600) {
  // 1.3888889 is halfway between 1 and 16/9, and 540 is halfway between 480 and 600, so the width
  // rises evenly between the limits. The first and last cases lie beyond them and are held at 480
  // and 600.
  const std::vector<std::pair<float, float>> cases = {
      {0.5625f, 480}, {1.0f, 480}, {1.3888889f, 540}, {16.0f / 9.0f, 600}, {2.5f, 600}};
  for (auto [aspect, width] : cases) EXPECT_NEAR(ChoiceDialogResizer::WidthFor(aspect), width, 0.01f) << aspect;
}

TEST(ChoiceDialogResizerTest, ThePanelIsSizedWhenMadeAndOnScreenChangesWhileEnabledKeepingItsHeight) {
  testing_support::EngineFixture fx;
  auto* holder = engine::GameObject::Create("Resizer");
  // Keeps the component from being enabled by AddComponent before dialogTransform is set;
  // activating the holder later triggers the first sizing.
  holder->SetActive(false);
  auto* panelObject = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
  auto& panel = dynamic_cast<engine::RectTransform&>(panelObject->transform());
  panel.set_sizeDelta({100, 300});
  auto* resizer = holder->AddComponent<ChoiceDialogResizer>();
  resizer->dialogTransform = &panel;
  holder->SetActive(true);
  EXPECT_NEAR(panel.sizeDelta().x, ChoiceDialogResizer::WidthFor(1280.0f / 800.0f), 0.01f);
  EXPECT_EQ(panel.sizeDelta().y, 300);

  // 720 / 1280 = 0.5625, which is below the lower limit and gives 480. The event is raised by
  // hand, and the window itself keeps its size.
  ScreenManager::ScreenSizeChangeEventArgs args{720, 1280, 720.0f / 1280.0f};
  ScreenManager::ScreenSizeChanged.Invoke(args);
  EXPECT_EQ(panel.sizeDelta().x, 480);
  // The next event has a ratio of 16/9 and would widen the panel to 600 if the disabled component
  // still listened.
  resizer->set_enabled(false);
  args = {1920, 1080, 1920.0f / 1080.0f};
  ScreenManager::ScreenSizeChanged.Invoke(args);
  EXPECT_EQ(panel.sizeDelta().x, 480);
  EXPECT_EQ(panel.sizeDelta().y, 300);
}

}  // namespace
