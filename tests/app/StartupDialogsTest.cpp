/*
 * Checks when a privacy policy update counts as due, how wide the policy frame gets, and how the
 * two start-up dialogs answer clicks. The first two tests call plain functions. The dialog tests
 * build the headless app first, then load a language, create the dialog with a callback that
 * counts its calls, and step frames before they look or click, because the dialog moves on only
 * when frames run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/WebAddressesConfiguration.h"
#include "app/startup/LanguageDialog.h"
#include "app/startup/LanguageView.h"
#include "app/startup/PrivacyPolicyDialog.h"
#include "app/startup/PrivacyPolicyUpdater.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/UnknownEnumValueException.h"
#include "framework/settings/UserSettings.h"
#include "framework/ui/AwesomeToggle.h"
#include "app/support/AppFixture.h"

using namespace melodeck;

namespace {

TEST(PrivacyPolicyUpdaterTest, AnUpdateIsDueOnAFirstRunOrAfterAListedVersion) {
  PrivacyPolicyUpdater updater;
  updater.versionsWithPrivacyPolicyUpdates = {12000, 13113, 14000};
  struct Case {
    int lastRun;
    bool due;
  };
  // The edge lies at 13113: a last run of 13112 is still due, 13113 itself is not, and the later
  // entry 14000 does not make it due again. Zero and negative numbers count as due too.
  for (const Case& c : std::vector<Case>{{0, true}, {-5, true}, {11999, true}, {12000, true}, {13112, true}, {13113, false}, {14000, false}}) {
    EXPECT_EQ(updater.HasPrivacyPolicyUpdate(c.lastRun), c.due) << c.lastRun;
  }
  // With no listed version nothing is due, even for 100, which was below the first entry before.
  updater.versionsWithPrivacyPolicyUpdates.clear();
  EXPECT_FALSE(updater.HasPrivacyPolicyUpdate(100));
}

TEST(PrivacyPolicyDialogTest, TheFrameWidensFromSquareToSixteenByNine) {
  EXPECT_FLOAT_EQ(PrivacyPolicyDialog::FrameWidth(0.5f), 480);
  EXPECT_FLOAT_EQ(PrivacyPolicyDialog::FrameWidth(1.0f), 480);
  // 1.3888889 is halfway between 1 and 16/9, so the width is halfway between 480 and 600. Outside
  // that range the width stays at the nearer end.
  EXPECT_NEAR(PrivacyPolicyDialog::FrameWidth(1.3888889f), 540, 0.01f);
  EXPECT_FLOAT_EQ(PrivacyPolicyDialog::FrameWidth(16.0f / 9.0f), 600);
  EXPECT_FLOAT_EQ(PrivacyPolicyDialog::FrameWidth(3.0f), 600);
}

TEST(PrivacyPolicyDialogTest, ConfirmShowsOnlyWhileAcceptedAndNoAddressShowsNoLink) {
  app_test::AppFixture app;
  Language::Load(LanguageZone::en_gb, true);
  int accepted = 0;
  auto* dialog = PrivacyPolicyDialog::Create([&accepted] { ++accepted; });
  app.Step(40);
  EXPECT_FALSE(dialog->ConfirmButton->gameObject().activeSelf());
  EXPECT_FALSE(dialog->linkText->gameObject().activeSelf()) << WebAddressesConfiguration::PrivacyPolicyAddress();
  // 1280 by 800 is the fixture's default window, so the dialog must have sized itself from the
  // aspect ratio 1.6.
  EXPECT_FLOAT_EQ(dialog->dialogWrapper->sizeDelta().x, PrivacyPolicyDialog::FrameWidth(1280.0f / 800.0f));
  app.Click(*dialog->awesomeToggle);
  // An assertion rather than an expectation, so the test stops here if the toggle did not bring up
  // the button that is clicked next.
  ASSERT_TRUE(dialog->ConfirmButton->gameObject().activeSelf());
  app.Click(*dialog->ConfirmButton);
  app.Step(40);
  EXPECT_EQ(accepted, 1);
}

TEST(LanguageDialogTest, EachOfferedLanguageHasARowAndAClickLoadsItAndConfirms) {
  app_test::AppFixture app;
  // Starts in a language other than the one picked below, so the final checks can pass only if the
  // click changed it.
  Language::Load(LanguageZone::zh_cn, true);
  UserSettings::Active = UserSettings::GetDefault();
  int confirmed = 0;
  auto* dialog = LanguageDialog::Create([&confirmed] { ++confirmed; }, {});
  app.Step(40);
  std::vector<std::string> names;
  LanguageView* german = nullptr;
  for (auto* view : engine::GameObject::FindObjectsOfType<LanguageView>()) {
    // Views that are inactive themselves or under an inactive parent are not rows the user sees,
    // so they are left out of the count.
    if (!view->gameObject().activeInHierarchy()) continue;
    names.push_back(view->Name->text());
    if (view->Name->text() == LanguageTypeExtensions::ToNativeName(LanguageZone::de_de)) german = view;
  }
  EXPECT_EQ(names.size(), 4u);
  ASSERT_NE(german, nullptr);
  EXPECT_THROW((void)dialog->FlagOf(LanguageZone::da_dk), UnknownEnumValueException);
  app.Click(*german->Button);
  app.Step(40);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(UserSettings::Active->Language(), LanguageZone::de_de);
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::de_de);
}

}  // namespace
