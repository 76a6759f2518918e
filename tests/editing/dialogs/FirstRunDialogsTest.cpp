/*
 * Plays the consent dialogs of the first run, their review from the settings and the export choice
 * through simulated clicks. The fixture creates the consent dialog with a callback that counts
 * completed agreements, and the tests follow the page index from 1 to 3 beside that count. Opening
 * and closing are animated, so a test lets the opening finish before it clicks and lets the
 * closing finish before it looks for what is left. Links are hit at the position of their laid-out
 * characters, as a real pointer would hit them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/dialogs/ChineseConfirmationDialog.h"
#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"
#include "editing/dialogs/ExportChoiceDialog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/text/TextInfo.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

class FirstRunDialogsTest : public ::testing::Test {
 protected:
  // The quitting flag is static and would otherwise still be set when the next test starts.
  ~FirstRunDialogsTest() override { engine::Application::Reset(); }

  // Replaces d, so a test that opens several dialogs closes the previous one first. With wait
  // false the dialog is returned before its opening animation has run.
  ChinesePrivacyPolicyDialog* Open(bool firstTime, bool wait = true) {
    d = ChinesePrivacyPolicyDialog::Create([this] { ++agreed; }, firstTime);
    if (wait) f.Open();
    return d;
  }
  // Clicks the middle of a link's first character.
  void ClickLink(const engine::Text& text, const std::string& id) {
    // The page may have just changed, and the character positions are current only once the text
    // has been laid out again.
    f.Step(2);
    const engine::TextInfo& info = text.textInfo();
    for (const auto& link : info.links) {
      if (link.id != id) continue;
      const auto& c = info.characters[static_cast<size_t>(link.firstCharacterIndex)];
      // Averages two opposite corners in the text's own space, then converts: corners (10, 0) and
      // (18, 12) give (14, 6) before the transform.
      const engine::Vector3 world = text.transform().TransformPoint(
          {(c.bottomLeft.x + c.topRight.x) / 2, (c.bottomLeft.y + c.topRight.y) / 2, 0});
      f.w.ui.Click(world.x, world.y);
      return;
    }
    FAIL() << "no link " << id;
  }
  bool Shown(const engine::Ref<engine::Button>& button) const { return button->gameObject().activeSelf(); }

  dialog_test::DialogFixture f;
  ChinesePrivacyPolicyDialog* d = nullptr;
  int agreed = 0;
};

// The pages run 1, 2, back to 1, then 2 and 3. The count stays at 0 until the last page is agreed
// to, so going back and agreeing again does not add to it.
TEST_F(FirstRunDialogsTest, AgreeingOnEveryPageConfirmsOnceAndBackIsHiddenOnTheFirst) {
  Open(true);
  EXPECT_EQ(d->currentPolicieIndex(), 1);
  EXPECT_FALSE(Shown(d->BackButton));
  f.Click(*d->AgreeButton);
  EXPECT_EQ(d->currentPolicieIndex(), 2);
  EXPECT_TRUE(Shown(d->BackButton));
  f.Click(*d->BackButton);
  EXPECT_EQ(d->currentPolicieIndex(), 1);
  f.Click(*d->AgreeButton);
  f.Click(*d->AgreeButton);
  EXPECT_EQ(d->currentPolicieIndex(), 3);
  EXPECT_EQ(agreed, 0);
  f.ClickOutside();
  EXPECT_TRUE(d->isShowing()) << "only its own buttons end it";
  f.Click(*d->AgreeButton);
  f.Close();
  EXPECT_EQ(agreed, 1);
  // Once closed, the dialog is looked up by type and no longer through d, whose object should be
  // gone.
  EXPECT_EQ(engine::GameObject::FindObjectOfType<ChinesePrivacyPolicyDialog>(), nullptr);
}

TEST_F(FirstRunDialogsTest, InReviewModeBackOnTheFirstPageJustCloses) {
  Open(false);
  EXPECT_FALSE(Shown(d->AgreeButton));
  EXPECT_FALSE(Shown(d->RefuseButton));
  EXPECT_TRUE(Shown(d->BackButton));
  ClickLink(*d->mainText, ChinesePrivacyPolicyDialog::PrivacyPolicyLink);
  EXPECT_EQ(d->currentPolicieIndex(), 3);
  // The link jumped from page 1 to 3, yet Back leads to 2: it follows the order of the pages and
  // not the path taken. Two more clicks go to 1 and then close.
  f.Click(*d->BackButton);
  EXPECT_EQ(d->currentPolicieIndex(), 2);
  f.Click(*d->BackButton);
  f.Click(*d->BackButton);
  EXPECT_FALSE(d->isShowing());
  EXPECT_EQ(d->completionReason(), DialogCompletionReason::None);
  EXPECT_EQ(agreed, 0);
}

// Read again from the settings, the first page is a review with nothing to agree to; in every
// language, each language's own text.
TEST_F(FirstRunDialogsTest, TheReviewShowsItsOwnFirstPageWithoutAskingToAgree) {
  for (const LanguageZone zone : {LanguageZone::en_gb, LanguageZone::de_de, LanguageZone::pt_pt, LanguageZone::zh_cn}) {
    Language::Load(zone);
    SCOPED_TRACE(Language::Get("cn-privacy-review"));
    Open(false);
    const std::string page = d->mainText->text();
    EXPECT_EQ(page, Language::Get(zone == LanguageZone::zh_cn ? "cn-privacy-review" : "cn-privacy-review-en"));
    std::string stored;
    // Comparing texts does not show that the keys exist; TryGet does, for both keys in the loaded
    // language.
    EXPECT_TRUE(Language::TryGet("cn-privacy-review", stored) && Language::TryGet("cn-privacy-review-en", stored));
    EXPECT_NE(page, Language::Get(zone == LanguageZone::zh_cn ? "cn-privacy-protection" : "cn-privacy-protection-en"));
    // The first run's closing instruction, after its last link, is not part of the review.
    const std::string first = Language::Get(zone == LanguageZone::zh_cn ? "cn-privacy-protection" : "cn-privacy-protection-en");
    // The closing colour tag is 8 characters long, so this keeps what follows the last one.
    const std::string instruction = first.substr(first.rfind("</color>") + 8);
    // An empty instruction would be found at position 0 of any page, so the search below needs
    // real text to mean anything.
    ASSERT_GT(instruction.size(), 4u);
    EXPECT_EQ(page.find(instruction), std::string::npos) << instruction;
    // Its links still lead to both pages.
    EXPECT_NE(page.find(ChinesePrivacyPolicyDialog::UserAgreementLink), std::string::npos);
    EXPECT_NE(page.find(ChinesePrivacyPolicyDialog::PrivacyPolicyLink), std::string::npos);
    d->Close(true);
    f.Close();
  }
}

TEST_F(FirstRunDialogsTest, LinksWaitForTheOpenAnimation) {
  Open(true, false);
  f.Step(3);  // opened, still animating
  EXPECT_FALSE(d->isReady());
  // The same click is made before and after the animation, so the different outcome comes from
  // readiness alone.
  ClickLink(*d->mainText, ChinesePrivacyPolicyDialog::UserAgreementLink);
  EXPECT_EQ(d->currentPolicieIndex(), 1);
  f.Open();
  EXPECT_TRUE(d->isReady());
  ClickLink(*d->mainText, ChinesePrivacyPolicyDialog::UserAgreementLink);
  EXPECT_EQ(d->currentPolicieIndex(), 2);
}

TEST_F(FirstRunDialogsTest, TheLanguageChoosesThePagesAndTheBackLabel) {
  const struct {
    LanguageZone zone;
    const char* text;
    const char* back;
  } cases[] = {{LanguageZone::zh_cn, "cn-user-agreement", "cn-back-button"}, {LanguageZone::de_de, "cn-user-agreement-en", "general-return"},
               {LanguageZone::en_gb, "cn-user-agreement-en", "general-return"}};
  for (const auto& c : cases) {
    // The language is loaded before the dialog is created, so its pages and labels are built from
    // the right texts.
    Language::Load(c.zone);
    Open(false);
    d->UpdateState(ChinesePrivacyPolicyDialog::UserAgreementLink);
    EXPECT_EQ(d->mainText->text(), Language::Get(c.text));
    EXPECT_EQ(d->BackButtonText->text(), Language::Get(c.back));
    d->UpdateState("nowhere");
    EXPECT_EQ(d->currentPolicieIndex(), 2) << "an unknown id keeps the page";
    d->Close(true);
    f.Close();
  }
  Language::Load(LanguageZone::zh_cn);
  Open(true);
  EXPECT_NE(d->mainText->text().find("Melodeck"), std::string::npos);
  EXPECT_EQ(d->mainText->text(), Language::Get("cn-privacy-protection"));
}

TEST_F(FirstRunDialogsTest, RefusingThenFollowingALinkShowsThatPageUnderTheClosedReminder) {
  Open(true);
  f.Click(*d->RefuseButton);
  // Refusing opens a second dialog above the first, and this waits for that one to become ready
  // for clicks.
  f.Open();
  auto* reminder = engine::GameObject::FindObjectOfType<ChineseConfirmationDialog>();
  ASSERT_NE(reminder, nullptr);
  EXPECT_EQ(reminder->questionText->text(), Language::Get("cn-reminder"));
  EXPECT_EQ(reminder->quitAppText->text(), "Quit");
  ClickLink(*reminder->questionText, ChinesePrivacyPolicyDialog::UserAgreementLink);
  // Checked before the closing frames run, while the reminder's object can still be read.
  EXPECT_FALSE(reminder->isShowing());
  EXPECT_EQ(d->currentPolicieIndex(), 2);
  f.Close();
  EXPECT_EQ(agreed, 0);
  EXPECT_TRUE(d->isShowing());
}

TEST_F(FirstRunDialogsTest, TheReminderQuitsOrGoesBackToTheTerms) {
  Open(true);
  f.Click(*d->RefuseButton);
  f.Open();
  auto* reminder = engine::GameObject::FindObjectOfType<ChineseConfirmationDialog>();
  f.Confirm(*reminder);
  f.Close();
  EXPECT_TRUE(d->isShowing());
  EXPECT_FALSE(engine::Application::isQuitting());
  f.Click(*d->RefuseButton);
  f.Open();
  // The first reminder has closed by now, so the second refusal needs a new lookup.
  reminder = engine::GameObject::FindObjectOfType<ChineseConfirmationDialog>();
  f.Click(*reminder->QuitButton);
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST(ExportChoiceDialogTest, AChoiceReportsItsTypeAndConfirmsWhileCancellingReportsNothing) {
  dialog_test::DialogFixture f;
  std::vector<ExportType> reported;
  std::vector<std::string> ends;
  auto* d = ExportChoiceDialog::Create([&](ExportType type) { reported.push_back(type); }, [&] { ends.push_back("confirm"); },
                                       [&] { ends.push_back("cancel"); });
  f.Open();
  // Asserted and not just expected, because the buttons are indexed up to 3 below.
  ASSERT_EQ(d->exportChoiceButtons.size(), 5u);
  f.Click(*d->exportChoiceButtons[3]);
  f.Click(*d->exportChoiceButtons[0]);  // closing: ignored
  f.Close();
  EXPECT_EQ(reported, std::vector<ExportType>{ExportType::CompressedMusicXML});
  EXPECT_EQ(ends, std::vector<std::string>{"confirm"});

  // The confirm callback is left empty since this round is cancelled. The lists carry over, so a
  // size of 1 means that cancelling added no type.
  d = ExportChoiceDialog::Create([&](ExportType type) { reported.push_back(type); }, {}, [&] { ends.push_back("cancel"); });
  f.Open();
  f.Cancel(*d);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(ends.back(), "cancel");
}

}  // namespace
