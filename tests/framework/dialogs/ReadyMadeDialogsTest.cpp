/*
 * Opens the ready-made dialogs, presses their buttons, toggles and click blockers from code, and
 * checks the labels, the callback order and when a dialog really ends. Dialog state, the input
 * manager, the default-label hooks and the language are static, so both fixtures reset them to
 * keep one test from changing the next. Callbacks append words to a shared log, and comparing it
 * as an ordered list checks both what ran and in which order. A dialog needs a step after creation
 * before it accepts input. The parameterised tests at the end build their own engine at a given
 * size, draw a confirmation over a simple scene and save it as a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITestSupport.h"
#include "framework/Language.h"
#include "framework/dialogs/AcceptDialog.h"
#include "framework/dialogs/ChoiceDialog.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/dialogs/InformationDialog_WithoutInteraction.h"
#include "framework/input/InputContextManager.h"

using namespace melodeck;

namespace {

// Members are destroyed in reverse order of declaration, so log outlives ui and a callback that
// runs during teardown still has a list to write to. Keep log declared first.
class ReadyMadeDialogsTest : public ::testing::Test {
 protected:
  // The body runs after log and ui are constructed, so the object is created with the fixture in
  // place. The resets come before the new manager component because a second manager is refused
  // while one is registered.
  ReadyMadeDialogsTest() {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    DialogTemplates::Register();
    engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
  }
  // Runs before the members are destroyed. The hooks must go back to null, since the label test
  // expects an empty label when no hook is set.
  ~ReadyMadeDialogsTest() override {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    InformationDialog::GetDefaultConfirmText = nullptr;
    ConfirmationDialog::GetDefaultConfirmText = nullptr;
    ConfirmationDialog::GetDefaultCancelText = nullptr;
    Language::Unload();
  }
  // The word is captured by value, but the log is reached through this, so the returned action
  // must not be called once the fixture is gone.
  Dialog::Action Record(std::string what) {
    return [this, what] { log.push_back(what); };
  }
  // Sends the click straight to the blocker's object. No screen position or hit test takes part,
  // so this says nothing about whether the blocker really covers the area around the dialog.
  static void ClickOutside(Dialog* d) {
    engine::PointerEventData click(nullptr);
    engine::ExecuteEvents::Execute(&d->ClickBlocker->gameObject(), click, engine::ExecuteEvents::PointerClick);
  }

  std::vector<std::string> log;
  ui_test::UIFixture ui;
};

// Order of choice for the label: the caller's text, then the hook's, then an empty string. The
// first dialog is created before the hook is set, so it shows the last case.
TEST_F(ReadyMadeDialogsTest, InformationLabelsComeFromTheCallerTheHookOrNothing) {
  auto* plain = InformationDialog::Create("Saved.");
  EXPECT_EQ(plain->confirmLabel->text(), "");
  EXPECT_EQ(plain->Text()->text(), "Saved.");
  InformationDialog::GetDefaultConfirmText = [] { return std::string("OK"); };
  EXPECT_EQ(InformationDialog::Create("Saved.")->confirmLabel->text(), "OK");
  EXPECT_EQ(InformationDialog::Create("Saved.", "Got it")->confirmLabel->text(), "Got it");
  // The final true asks for a dialog without buttons; the whole button row is switched off rather
  // than just the label being emptied.
  auto* bare = InformationDialog::Create("No buttons", std::nullopt, {}, std::nullopt, true);
  EXPECT_FALSE(bare->buttonsParent->activeSelf());
}

// An outside click falls back to the confirm callback when no cancel callback is given. The second
// dialog passes both, and then the cancel callback runs alone, so the log ends with one entry per
// dialog.
TEST_F(ReadyMadeDialogsTest, AClickOutsideAnInformationRunsItsConfirmCallback) {
  auto* d = InformationDialog::Create("Saved.", std::nullopt, Record("confirm"));
  ui.Step();
  ClickOutside(d);
  auto* e = InformationDialog::Create("Saved.", std::nullopt, Record("confirm"), Record("cancel"));
  ui.Step();
  ClickOutside(e);
  EXPECT_EQ(log, (std::vector<std::string>{"confirm", "cancel"}));
}

// Confirm, Cancel and an outside click must all leave the notice showing; Close is what ends it.
TEST_F(ReadyMadeDialogsTest, AWaitingNoticeEndsOnlyWhenItsCreatorClosesIt) {
  auto* d = InformationDialog_WithoutInteraction::Create("Importing…");
  // The Ref can still be asked about the dialog after it is destroyed, when the raw pointer d may
  // no longer be used.
  engine::Ref<Dialog> ref(d);
  d->OnBeforeDestroy.Add(Record("destroyed"));
  ui.Step();
  d->Confirm();
  d->Cancel();
  ClickOutside(d);
  EXPECT_TRUE(d->isShowing());
  d->Close();
  // Close does not have to destroy the object at once, so several frames pass before the check
  // that it is gone.
  ui.Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
  EXPECT_FALSE(ref.alive());
}

// The hooks look the words up when called, so a dialog created after a language switch gets the
// new language without the hooks being set again.
TEST_F(ReadyMadeDialogsTest, ConfirmationLabelsFollowTheLanguage) {
  ConfirmationDialog::GetDefaultConfirmText = [] { return Language::Get("yes"); };
  ConfirmationDialog::GetDefaultCancelText = [] { return Language::Get("no"); };
  Language::Load(LanguageZone::en_gb);
  auto* d = ConfirmationDialog::Create("Delete it?", Record("yes"), Record("no"));
  EXPECT_EQ(d->confirmLabel->text(), "Yes");
  EXPECT_EQ(d->cancelLabel->text(), "No");
  Language::Load(LanguageZone::zh_cn);
  // The nullopt leaves the confirm label to the hook, while the given cancel text wins over it:
  // one dialog mixes both sources.
  auto* z = ConfirmationDialog::Create("删除？", {}, {}, std::nullopt, "保留");
  EXPECT_EQ(z->confirmLabel->text(), "是");
  EXPECT_EQ(z->cancelLabel->text(), "保留");
  ui.Step();
  // Presses the button of the older dialog. The newer one has empty callbacks, so the single "no"
  // can come from d alone.
  d->CancelButton->onClick.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"no"}));
}

// The choice callback logs before OnClose does, which fixes the order "discard", "close". Clicks
// before the opening step or after a choice add nothing.
TEST_F(ReadyMadeDialogsTest, ChoicesRunBeforeClosingAndOnlyOnceInteractive) {
  auto* d = ChoiceDialog::Create("Save first?", "Save", "Discard", [this](bool first) { log.push_back(first ? "save" : "discard"); },
                                 Record("cancel"));
  d->OnClose.Add(Record("close"));
  d->Choice1Button->onClick.Invoke();  // still waiting to open
  EXPECT_TRUE(log.empty());
  ui.Step();
  d->Choice2Button->onClick.Invoke();
  d->Choice1Button->onClick.Invoke();  // closing: ignored
  EXPECT_EQ(log, (std::vector<std::string>{"discard", "close"}));
  EXPECT_EQ(d->choice1Text->text(), "Save");

  auto* c = ChoiceDialog::Create("Save first?", "Save", "Discard", [this](bool) { log.push_back("chose"); }, Record("cancel"));
  ui.Step();
  // Cancelling this way is not a choice: the cancel callback runs and the bool callback does not.
  // The log still holds the first dialog's entries, hence the look at its last one.
  ClickOutside(c);
  EXPECT_EQ(log.back(), "cancel");
}

// The confirm button follows the toggle in both directions, so unticking locks it again. Outside
// clicks and Cancel leave the dialog showing.
TEST_F(ReadyMadeDialogsTest, AcceptingNeedsTheTickAndNothingElseEndsIt) {
  auto* d = AcceptDialog::Create("Dialogs/Privacy Policy Dialog", "Privacy", "I have read the privacy policy", "", Record("accepted"));
  ui.Step();
  EXPECT_FALSE(d->toggle->isOn());
  EXPECT_FALSE(d->ConfirmButton->interactable());
  ClickOutside(d);
  d->Cancel();
  EXPECT_TRUE(d->isShowing());
  d->toggle->set_isOn(true);
  EXPECT_TRUE(d->ConfirmButton->interactable());
  d->toggle->set_isOn(false);
  EXPECT_FALSE(d->ConfirmButton->interactable());
  d->toggle->set_isOn(true);
  d->ConfirmButton->onClick.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"accepted"}));
  EXPECT_EQ(d->titleText->text(), "Privacy");
}

// The picture goes to MELODECK_GALLERY_DIR when set (to look at it), else to the test's cache.
std::filesystem::path PictureDir(const testing_support::EngineFixture& fx) {
  // Missing parent directories are created too, and an existing directory is left as it is.
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fx.cache().path();
}

// Has no engine member, because the size is known only from the test parameter. The engine is
// local to the test body, so this destructor runs after it has been destroyed.
class DialogPictureTest : public ::testing::TestWithParam<std::tuple<int, int, LanguageZone>> {
 protected:
  ~DialogPictureTest() override {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    ConfirmationDialog::GetDefaultConfirmText = nullptr;
    ConfirmationDialog::GetDefaultCancelText = nullptr;
    Language::Unload();
  }
};

TEST_P(DialogPictureTest, AConfirmationOverAPlaceholderSceneIsDrawn) {
  auto [width, height, zone] = GetParam();
  engine::EngineOptions options;
  options.width = width;
  options.height = height;
  testing_support::EngineFixture fx(options);
  // The backend gets the same width and height as the engine options, so layout and picture agree
  // in size.
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(width, height));
  Dialog::ResetForTests();
  InputContextManager::ResetForTests();
  DialogTemplates::Register();
  engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
  ConfirmationDialog::GetDefaultConfirmText = [] { return Language::Get("yes"); };
  ConfirmationDialog::GetDefaultCancelText = [] { return Language::Get("no"); };
  Language::Load(zone);

  // The placeholder scene: the app background and the scene's name at the top.
  auto* scene = engine::GameObject::CreateWith<engine::RectTransform>("Project Manager");
  scene->AddComponent<engine::Canvas>();
  auto& back = DialogLook::Stretch(DialogLook::NewRect("Background", scene->transform()));
  back.gameObject().AddComponent<engine::Image>()->set_color(engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
  engine::Text* title = DialogLook::AddText("Title", scene->transform(), 28, DialogLook::SecondaryText, engine::FontStyle::Bold,
                                            engine::HorizontalAlignment::Center);
  // Anchors (0,1) to (1,1) span the parent's top edge, so a size delta of (0,80) means the
  // parent's full width plus 0, and a height of 80. The pivot at the top makes the strip extend
  // downwards.
  auto& titleRect = title->rectTransform();
  titleRect.set_anchorMin({0, 1});
  titleRect.set_anchorMax({1, 1});
  titleRect.set_pivot({0.5f, 1});
  titleRect.set_sizeDelta({0, 80});
  title->set_text("Project Manager");

  ConfirmationDialog::Create(zone == LanguageZone::zh_cn ? "即将离开编辑器，返回项目列表。离开前要保存对这份乐谱的修改吗？"
                                                        : "You are leaving the editor for the projects screen. Save the changes to this score first?");
  // Gives the opening time to run, so that the picture does not catch the dialog half open.
  fx.Step(40);
  // The size and language keep the pictures apart, for example
  // confirmation-dialog-1280x800-en.png.
  std::filesystem::path file = PictureDir(fx) / ("confirmation-dialog-" + std::to_string(width) + "x" + std::to_string(height) +
                                                 (zone == LanguageZone::zh_cn ? "-zh" : "-en") + ".png");
  // An assertion that stops the test, because file_size below throws when the file does not exist.
  ASSERT_TRUE(engine::Screenshot::SavePng(file, engine::RenderSystem::Get().ReadPixels(nullptr)));
  // Checks the file size alone, not pixels, so a change in the dialog's look has to be judged by
  // eye.
  EXPECT_GT(std::filesystem::file_size(file), 5000u);
}

// Two chosen pairs, not every combination: a wide picture in English and a tall one in Chinese.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogPictureTest,
                         ::testing::Values(std::make_tuple(1280, 800, LanguageZone::en_gb), std::make_tuple(720, 1280, LanguageZone::zh_cn)));

}  // namespace
