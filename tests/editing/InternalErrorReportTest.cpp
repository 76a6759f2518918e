/*
 * Covers the way from a logged error to the report dialog and on to a mail link or a saved file,
 * and then the text helpers behind it. The fixture tests run a live notification system: they log
 * an entry, step frames so that the dialog can open, confirm or cancel it, and read the
 * information dialog that follows. Launch requests are recorded instead of carried out. The
 * remaining tests call InternalErrorReport directly, mostly with tables of inputs and expected
 * results.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "editing/EditingTemplates.h"
#include "editing/InternalErrorDialog.h"
#include "editing/InternalErrorReport.h"
#include "editing/InternalErrorReportConfiguration.h"
#include "editing/NotificationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/input/InputContextManager.h"
#include "framework/support/FrameworkFixture.h"
#include "support/FaultInjectingFileLayer.h"

using namespace melodeck;

namespace {

class InternalErrorReportTest : public ::testing::Test {
 protected:
  InternalErrorReportTest() {
    // Dialogs and input contexts are shared by the whole process, so leftovers of an earlier test
    // are cleared before anything is registered.
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    DialogTemplates::Register();
    EditingTemplates::Register();
    engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
    Language::Load(LanguageZone::en_gb, true);
    // From here on a logged error can open the report, so the templates, the input context and the
    // language are set up first.
    system = EditingTemplates::CreateNotificationSystem();
    // Keeps the arguments and reports success, so no program is started. The lambda holds this,
    // which is why the destructor removes it before anything else.
    engine::Application::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  ~InternalErrorReportTest() override {
    engine::Application::SetLauncher(nullptr);
    // The address is a shared setting; left in place, it would make later tests open a mail link
    // where they expect a saved file.
    InternalErrorReportConfiguration::supportAddress().clear();
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    Language::Unload();
  }

  // Looks the dialog up anew on each call and gives null while none is open.
  static InternalErrorDialog* ReportDialog() { return engine::GameObject::FindObjectOfType<InternalErrorDialog>(); }
  static InformationDialog* Information() { return engine::GameObject::FindObjectOfType<InformationDialog>(); }

  // As a member it is built before the constructor body, which already creates objects, and it
  // outlives the destructor body, which still resets dialogs and tweens.
  framework_test::FrameworkFixture fx;
  NotificationSystem* system = nullptr;
  std::vector<std::vector<std::string>> launched;
};

}  // namespace

TEST_F(InternalErrorReportTest, OnlyTheFirstErrorOfTheSceneIsReported) {
  engine::Debug::LogWarning("a warning");
  engine::Debug::Log("a message");
  // Warnings and plain messages open no dialog and do not use up the single report either.
  EXPECT_EQ(ReportDialog(), nullptr);
  EXPECT_TRUE(system->IsReportingErrors());
  engine::Debug::LogError("first failure");
  fx.Step(40);
  InternalErrorDialog* dialog = ReportDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleText->text(), Language::Get("title-internal-error"));
  EXPECT_EQ(dialog->errorLogText->text().rfind("[Error] first failure\n\n", 0), 0u);
  EXPECT_EQ(dialog->confirmLabel->text(), Language::Get("yes"));
  EXPECT_EQ(dialog->cancelLabel->text(), Language::Get("no"));
  // Rich text is off, so angle brackets in a log are shown as written and not read as formatting.
  EXPECT_FALSE(dialog->errorLogText->settings().richText);
  engine::Debug::LogException(std::runtime_error("second failure"));
  fx.Step(40);
  // The second error is an exception this time, but reporting ended with the first, so there is
  // still one dialog.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<InternalErrorDialog>().size(), 1u);
}

TEST_F(InternalErrorReportTest, EntriesFromOutsideTheEditorEndReportingWithoutADialog) {
  // This message counts as coming from outside the editor. It opens no dialog but still ends
  // reporting, so the genuine error after it goes unreported too.
  engine::Debug::LogError("Screen position out of view frustum (screen pos 0, 0)");
  engine::Debug::LogError("a real failure later");
  fx.Step(40);
  EXPECT_EQ(ReportDialog(), nullptr);
  EXPECT_FALSE(system->IsReportingErrors());
}

TEST_F(InternalErrorReportTest, EntriesOfOtherThreadsAreNotTheReports) {
  // join() makes sure the entry has been logged before the frames are stepped. Unlike an entry
  // from outside the editor, one from another thread leaves reporting switched on.
  std::thread([] { engine::Debug::LogError("from the audio thread"); }).join();
  fx.Step(40);
  EXPECT_EQ(ReportDialog(), nullptr);
  EXPECT_TRUE(system->IsReportingErrors());
}

TEST_F(InternalErrorReportTest, AFailingStateDumpIsWrittenIntoTheReport) {
  // The state callback is asked while the report is put together. Its exception must not cost the
  // user the report, so the exception's text stands where the state would have been.
  system->userActionsState = []() -> std::string { throw std::runtime_error("no state today"); };
  engine::Debug::LogError("broken");
  fx.Step(40);
  ASSERT_NE(ReportDialog(), nullptr);
  const std::string& log = ReportDialog()->errorLogText->text();
  EXPECT_NE(log.find("[extra info unavailable due to error]\n\nno state today"), std::string::npos) << log;
}

TEST_F(InternalErrorReportTest, CancellingStillAsksToLeaveAndReenterTheScore) {
  system->userActionsState = [] { return std::string("state: idle"); };
  engine::Debug::LogError("broken");
  fx.Step(40);
  ASSERT_NE(ReportDialog(), nullptr);
  EXPECT_NE(ReportDialog()->errorLogText->text().find("state: idle"), std::string::npos);
  ReportDialog()->Cancel();
  fx.Step(40);
  // The advice to leave and re-enter the score follows a refusal as well; only the sending is
  // skipped.
  ASSERT_NE(Information(), nullptr);
  EXPECT_EQ(Information()->dialogText->text(), Language::Get("internal-error-exit-and-reenter-score"));
  EXPECT_TRUE(launched.empty());
}

TEST_F(InternalErrorReportTest, WithoutASupportAddressTheReportIsSavedWhereTheDialogSays) {
  engine::Debug::LogError("broken");
  fx.Step(40);
  ASSERT_NE(ReportDialog(), nullptr);
  const std::filesystem::path expected =
      engine::Paths::persistentDataPath() / "Error reports" / "internal-error-report-1.txt";
  // The dialog shows the home folder as a tilde, so the expected path is shortened in the same way
  // before it is searched for.
  EXPECT_NE(ReportDialog()->questionText->text().find(InternalErrorReport::WithHomeFolderAsTilde(expected.string())),
            std::string::npos)
      << ReportDialog()->questionText->text();
  ReportDialog()->Confirm();
  fx.Step(40);
  ASSERT_TRUE(engine::FileSystem::Exists(expected));
  const std::string saved = engine::FileSystem::ReadAllText(expected);
  EXPECT_NE(saved.find("[Error] broken"), std::string::npos);
  EXPECT_NE(saved.find("Version: v1.31.13"), std::string::npos);
  // Without an address, confirming writes the file and starts no program.
  EXPECT_TRUE(launched.empty());
  ASSERT_NE(Information(), nullptr);
  EXPECT_EQ(Information()->dialogText->text(), Language::Get("internal-error-exit-and-reenter-score"));
  // Report 1 exists now, so the next path moves on to 2 and the earlier report is not overwritten.
  EXPECT_EQ(InternalErrorReport::NextReportFilePath().filename(), "internal-error-report-2.txt");
}

TEST_F(InternalErrorReportTest, AReportThatCannotBeSavedSaysSo) {
  testing_support::FaultInjectingFileLayer faults;
  // The failure hits the first write from here on, which is meant to be the saving of the report;
  // any other write before Confirm would use it up.
  faults.FailNth(testing_support::FaultInjectingFileLayer::Step::Write, 1);
  engine::Debug::LogError("broken");
  fx.Step(40);
  ASSERT_NE(ReportDialog(), nullptr);
  ReportDialog()->Confirm();
  fx.Step(40);
  ASSERT_NE(Information(), nullptr);
  // Only the start is compared, so the dialog may say more after the failure message.
  EXPECT_EQ(Information()->dialogText->text().rfind(Language::Get("msg-internal-error-report-not-saved"), 0), 0u);
}

TEST_F(InternalErrorReportTest, WithASupportAddressConfirmingOpensAMailLinkWithoutAShell) {
  // A set address switches confirming from saving a file to opening a mail link.
  InternalErrorReportConfiguration::supportAddress() = "support@example.org";
  // Blanks, an ampersand, angle brackets and a percent sign would each damage the link if they
  // went into it unescaped.
  engine::Debug::LogError("broken & <odd> 100%");
  fx.Step(40);
  ASSERT_NE(ReportDialog(), nullptr);
  EXPECT_EQ(ReportDialog()->questionText->text(), Language::Get("question-internal-error-send-email"));
  ReportDialog()->Confirm();
  fx.Step(40);
  ASSERT_EQ(launched.size(), 1u);
  const std::vector<std::string>& argv = launched[0];
  // Program and link are separate arguments, so the link arrives whole and no shell gets to
  // interpret its ampersands.
  ASSERT_EQ(argv.size(), 2u);
  const std::string& link = argv[1];
  EXPECT_EQ(link.rfind("mailto:support@example.org?subject=Ottavel%20Melodeck%20-%20Internal%20Error%20Report&body=", 0), 0u)
      << link;
  EXPECT_NE(link.find("broken%20%26%20%3Codd%3E%20100%25"), std::string::npos);
  // Nothing that ends or splits a link may be left raw. The plus is included because blanks have
  // to be written as %20.
  EXPECT_EQ(link.find_first_of(" +\n<>"), std::string::npos);
  ASSERT_NE(Information(), nullptr);
}

TEST(InternalErrorReportText, EscapingIsByteByByteWithBlanksAsPercent20) {
  struct Case {
    std::string text, escaped;
  };
  // Hyphen, underscore, dot and tilde pass unchanged, while the other signs become a percent sign
  // and two upper-case hex digits for each byte. A character of two UTF-8 bytes therefore gives
  // two such triplets and one of three bytes gives three.
  for (const Case& c : std::vector<Case>{{"a b", "a%20b"},
                                         {"a+b", "a%2Bb"},
                                         {"x=1&y=2?", "x%3D1%26y%3D2%3F"},
                                         {"line\nnext", "line%0Anext"},
                                         {"-_.~", "-_.~"},
                                         {"\xc3\xa9", "%C3%A9"},
                                         {"\xe4\xb9\x90", "%E4%B9%90"}}) {
    EXPECT_EQ(InternalErrorReport::EscapeUrl(c.text), c.escaped) << c.text;
  }
}

TEST(InternalErrorReportText, ALongBodyIsCutOnACharacterBoundary) {
  std::string body;
  // Each character has three bytes and takes nine places once escaped, so the whole body would
  // need 20000 * 9 = 180000, more than the limit allows.
  for (int i = 0; i < 20000; ++i) body += "\xe4\xb9\x90";
  const std::string link = InternalErrorReport::MailtoLink("a@b.c", body);
  EXPECT_LE(link.size(), InternalErrorReport::kMaxMailtoLength);
  // The body is cut by whole characters of nine places, so the link may fall short of the limit by
  // eight at most; with nine places free, one more character would have fitted.
  EXPECT_GT(link.size(), InternalErrorReport::kMaxMailtoLength - 9);
  // Ending in all three bytes of the character shows that the cut did not fall between them.
  EXPECT_EQ(link.substr(link.size() - 9), "%E4%B9%90");
  EXPECT_EQ(InternalErrorReport::MailtoLink("a@b.c", "short"),
            "mailto:a@b.c?subject=Ottavel%20Melodeck%20-%20Internal%20Error%20Report&body=short");
}

TEST(InternalErrorReportText, HomeFolderPathsBecomeTilde) {
  struct Case {
    std::string text, home, expected;
  };
  // A trailing slash on the home folder makes no difference. The match has to end where the folder
  // name ends, so a longer name with the same beginning is left alone. A home folder of a single
  // slash or an empty one changes nothing, since it would otherwise match far too much.
  for (const Case& c : std::vector<Case>{{"/home/ann/scores/a.ottavel", "/home/ann", "~/scores/a.ottavel"},
                                         {"at /home/ann and /home/ann/x", "/home/ann/", "at ~ and ~/x"},
                                         {"/home/anna/file", "/home/ann", "/home/anna/file"},
                                         {"/root/x", "/", "/root/x"},
                                         {"/home/ann/x", "", "/home/ann/x"}}) {
    EXPECT_EQ(InternalErrorReport::WithHomeFolderAsTilde(c.text, c.home), c.expected) << c.text;
  }
}

TEST(InternalErrorReportText, TextRenderingStackTracesAreFromOutside) {
  // The stack trace alone can mark an entry as from outside: a frame in engine.text counts on a
  // later line and after leading blanks too, whereas engine.textures below does not match.
  EXPECT_TRUE(InternalErrorReport::IsFromOutsideSource("x", "frame one\r\n  at engine.text.TextLayout.Layout()\n"));
  EXPECT_TRUE(InternalErrorReport::IsFromOutsideSource("x", "engine.text.FontLibrary.Load"));
  EXPECT_TRUE(InternalErrorReport::IsFromOutsideSource("Invalid SceneHandle 3", ""));
  EXPECT_FALSE(InternalErrorReport::IsFromOutsideSource("x", "at melodeck.Score.Transpose\nat engine.textures"));
  // The scene handle message counts only at the start of the text, not further inside it.
  EXPECT_FALSE(InternalErrorReport::IsFromOutsideSource("an Invalid SceneHandle", ""));
}

TEST(InternalErrorReportText, TheEmailBodyHasTheGuidanceThenTheDeviceLinesThenTheContent) {
  // The guidance lines are looked up in the loaded language, and no fixture loads one for this
  // test.
  Language::Load(LanguageZone::en_gb, true);
  const std::string body = InternalErrorReport::EmailBody("CONTENT", engine::LogType::Exception);
  // The expected start stops right after the model label, because the value that follows depends
  // on the machine running the test.
  const std::string expectedStart = Language::Get("email-what-happened") + "\n\n[" + Language::Get("here") +
                                    "]\n\n\n\n--- " + Language::Get("email-dont-change-after-this-point") +
                                    " ---\n\nVersion: v1.31.13\nModel: ";
  EXPECT_EQ(body.rfind(expectedStart, 0), 0u) << body;
  // The content comes under a heading with its log type and is closed off by a line of 35 dashes.
  EXPECT_NE(body.find("\nPlatform: LinuxPlayer\n\n\n[Exception]:\nCONTENT\n" + std::string(35, '-') + "\n\n\n"),
            std::string::npos);
  Language::Unload();
}
