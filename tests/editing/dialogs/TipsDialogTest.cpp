/*
 * Opens the tips dialog with and without a callback for its switch and checks the switch row, the
 * order of the callbacks and the pictures chosen for the platform. The platform is faked through
 * the static hook TipsDialog::isMobilePlatform, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editing/dialogs/TipsDialog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/AwesomeToggle.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

class TipsDialogTest : public ::testing::Test {
 protected:
  ~TipsDialogTest() override { TipsDialog::isMobilePlatform = nullptr; }
  static int Shown(const std::vector<engine::Ref<engine::Image>>& images) {
    int shown = 0;
    // An image also counts as hidden when one of its parents is off, not just when it is switched
    // off itself.
    for (const auto& image : images) shown += image->gameObject().activeInHierarchy() ? 1 : 0;
    return shown;
  }

  dialog_test::DialogFixture f;
  std::vector<bool> answers;
  int confirms = 0;
};

TEST_F(TipsDialogTest, OpenedFromHelpThereIsNoSwitchAndConfirmingRecordsNothing) {
  auto* d = TipsDialog::Create(TipsDialog::TipsType::MelodeckTips, {}, {});
  f.Open();
  EXPECT_EQ(d->Type(), TipsDialog::TipsType::MelodeckTips);
  EXPECT_EQ(d->gameObject().name(), "Starting Tips Dialog - Melodeck");
  // The row depends on the third callback: it is empty here and the row is hidden, while the next
  // test passes one and the row appears.
  EXPECT_FALSE(d->dontShowAgainRow->activeSelf());
  f.Confirm(*d);
  f.Close();
  EXPECT_TRUE(answers.empty());
}

// Three openings give four entries: switch on and confirm, then confirm with the switch untouched,
// then switch on and a click outside, which adds nothing. The second opening reports "show again",
// so the switch starts off again in a new dialog.
TEST_F(TipsDialogTest, TheSwitchIsReportedAfterTheCallersConfirmAndNotOnCancel) {
  std::vector<std::string> order;
  auto open = [&] {
    auto* d = TipsDialog::Create(
        TipsDialog::TipsType::WelcomeTips, [&] { order.push_back("confirm"); },
        [&](bool dontShowAgain) { order.push_back(dontShowAgain ? "don't show" : "show again"); });
    f.Open();
    return d;
  };
  auto* d = open();
  EXPECT_EQ(d->gameObject().name(), "Starting Tips Dialog - Welcome");
  EXPECT_TRUE(d->dontShowAgainRow->activeSelf());
  EXPECT_FALSE(d->dontShowAgainToggle->isOn());
  f.Click(*d->dontShowAgainToggle);
  f.Confirm(*d);
  f.Close();
  d = open();
  f.Confirm(*d);
  f.Close();
  d = open();
  f.Click(*d->dontShowAgainToggle);
  f.ClickOutside();
  f.Close();
  EXPECT_EQ(order, (std::vector<std::string>{"confirm", "don't show", "confirm", "show again"}));
}

TEST_F(TipsDialogTest, TouchDevicesSeeTheTouchPicturesAndDesktopsTheDesktopOnes) {
  for (bool mobile : {true, false}) {
    SCOPED_TRACE(mobile);
    TipsDialog::isMobilePlatform = [mobile] { return mobile; };
    auto* d = TipsDialog::Create(TipsDialog::TipsType::MelodeckTips, {}, {});
    f.Open();
    ASSERT_EQ(d->mobileImages.size(), 3u);
    ASSERT_EQ(d->standaloneImages.size(), 3u);
    EXPECT_EQ(Shown(d->mobileImages), mobile ? 3 : 0);
    EXPECT_EQ(Shown(d->standaloneImages), mobile ? 0 : 3);
    f.ClickOutside();
    f.Close();
  }
}

}  // namespace
