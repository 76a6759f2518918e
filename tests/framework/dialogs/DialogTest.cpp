/*
 * Checks the life of a dialog: creation from a template, opening after one frame, an answer or a
 * plain close, the end step, and then destruction or hiding. Each dialog takes an input priority
 * and camera depths from counters shared by all dialogs and must give them back however it ends.
 * BuildDialog makes the templates in code, and Open connects the callbacks to one log so that
 * tests can compare their order. Steps of the engine fixture drive the opening, the animations and
 * the destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogAnimation.h"
#include "framework/input/InputContextComponent.h"
#include "framework/input/InputContextManager.h"
#include "functional/CustomGraphicRaycaster.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

class TestDialog : public Dialog {};

struct Built {
  TestDialog* dialog;
};

// A dialog template: a camera canvas with a dimming background and a panel with two buttons.
engine::GameObject* BuildDialog(engine::Transform* parent, std::vector<float> extraDepths, bool animated) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Test Dialog", parent);
  auto* camera = engine::GameObject::Create("Dialog Camera", &root->transform())->AddComponent<engine::Camera>();
  // Lies between the extra depths 3 and 1 of the camera template, so that test can tell sorting by
  // depth from numbering in list order.
  camera->set_depth(2);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  auto* raycaster = root->AddComponent<CustomGraphicRaycaster>();
  raycaster->set_enabled(false);
  auto* context = root->AddComponent<InputContextComponent>();
  // While an exclusive context is active, the contexts below it are not processed.
  context->isExclusive = true;
  auto* backgroundObject = engine::GameObject::CreateWith<engine::RectTransform>("Background", &root->transform());
  auto* background = backgroundObject->AddComponent<engine::Image>();
  auto* blocker = backgroundObject->AddComponent<engine::EventTrigger>();
  // The alpha of 0.4 is what the open animation has to reach again after starting from 0.
  background->set_color(engine::Color(0, 0, 0, 0.4f));
  auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", &root->transform());
  auto* confirm = engine::GameObject::CreateWith<engine::RectTransform>("Confirm", &panel->transform())->AddComponent<engine::Button>();
  auto* cancel = engine::GameObject::CreateWith<engine::RectTransform>("Cancel", &panel->transform())->AddComponent<engine::Button>();
  // The fields are filled after AddComponent returns, so code that runs inside that call finds
  // them unset.
  auto* d = root->AddComponent<TestDialog>();
  d->DialogTransform = &panel->transform();
  d->ConfirmButton = confirm;
  d->ClickBlocker = blocker;
  d->CancelButton = cancel;
  d->canvas = canvas;
  d->dialogCamera = camera;
  d->raycaster = raycaster;
  d->inputContext = context;
  for (float depth : extraDepths) {
    auto* extra = engine::GameObject::Create("Extra Camera", &root->transform())->AddComponent<engine::Camera>();
    extra->set_depth(depth);
    d->extraCameras.emplace_back(extra);
  }
  // Without an animation `dialogAnimation` stays empty; the "Still" and "Cameras" templates cover
  // that case.
  if (animated) {
    auto* animation = root->AddComponent<DialogAnimation>();
    animation->DialogTransform = &panel->transform();
    animation->BackgroundImage = background;
    d->dialogAnimation = animation;
  }
  return root;
}

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    // Counters and contexts are static and could still hold values from an earlier test.
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
    engine::Templates::Register("Dialogs/Test Dialog", [](engine::Transform* p) { return BuildDialog(p, {}, true); });
    engine::Templates::Register("Dialogs/Test Dialog Still", [](engine::Transform* p) { return BuildDialog(p, {}, false); });
    engine::Templates::Register("Dialogs/Test Dialog Cameras", [](engine::Transform* p) { return BuildDialog(p, {3, 1}, false); });
  }
  ~DialogTest() override {
    // This body runs before the engine fixture ends, so the statics are reset while the dialogs
    // still exist.
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
  }
  TestDialog* Open(const std::string& path = "Dialogs/Test Dialog") {
    auto* d = Dialog::Create<TestDialog>(path, [this] { log.push_back("confirm"); }, [this] { log.push_back("cancel"); });
    // Handlers added after Create still hear "open", because the dialog opens only in the next
    // frame.
    d->OnOpen.Add([this] { log.push_back("open"); });
    d->OnClose.Add([this] { log.push_back("close"); });
    d->OnEndOpenAnimation.Add([this] { log.push_back("opened"); });
    d->OnBeforeDestroy.Add([this] { log.push_back("before destroy"); });
    d->OnEndAnimationAfterConfirm.Add([this] { log.push_back("after confirm"); });
    d->OnEndAnimationAfterCancel.Add([this] { log.push_back("after cancel"); });
    return d;
  }
  static int Priority(Dialog* d) { return d->inputContext->Context->Priority(); }

  std::vector<std::string> log;  // outlives the engine, whose end destroys the dialogs
  testing_support::EngineFixture fx;
};

TEST_F(DialogTest, StackedDialogsTakeAndGiveBackPrioritiesAndDepths) {
  // The counters start at 10000 and 50, and each dialog takes the next number, so a later dialog
  // lies above an earlier one.
  auto* a = Open("Dialogs/Test Dialog Still");
  auto* b = Open("Dialogs/Test Dialog Still");
  EXPECT_EQ(Priority(a), 10001);
  EXPECT_EQ(Priority(b), 10002);
  EXPECT_EQ(a->dialogCamera->depth(), 51);
  EXPECT_EQ(b->dialogCamera->depth(), 52);
  a->Close();  // the lower one first: the counters stay
  EXPECT_EQ(Dialog::GlobalContextPriority, 10002);
  EXPECT_EQ(Dialog::GlobalCameraDepth, 52);
  // `b` still holds 10002, so the new dialog gets 10003. Counting open dialogs instead would give
  // 10002 twice.
  auto* c = Open("Dialogs/Test Dialog Still");
  EXPECT_EQ(Priority(c), 10003);
  EXPECT_EQ(c->dialogCamera->depth(), 53);
  c->Close();
  EXPECT_EQ(Dialog::GlobalContextPriority, 10002);
  // The last dialog has gone, so the counters fall right back to their base and skip the 10001
  // that `a` released earlier.
  b->Close();
  EXPECT_EQ(Dialog::GlobalContextPriority, 10000);
  EXPECT_EQ(Dialog::GlobalCameraDepth, 50);
  EXPECT_EQ(Dialog::GlobalContextPriorities, std::vector<int>{10000});
  EXPECT_EQ(Dialog::GlobalCameraDepths, std::vector<float>{50});
}

TEST_F(DialogTest, ExtraCamerasAreNumberedInTheOrderOfTheirDepths) {
  auto* d = Open("Dialogs/Test Dialog Cameras");
  EXPECT_EQ(d->extraCameras[1]->depth(), 51);  // template depth 1
  EXPECT_EQ(d->dialogCamera->depth(), 52);     // template depth 2
  EXPECT_EQ(d->extraCameras[0]->depth(), 53);  // template depth 3
  // A dialog records only its highest depth, here 53, so the next dialog would start above all of
  // its cameras.
  EXPECT_EQ(Dialog::GlobalCameraDepths, (std::vector<float>{50, 53}));
  d->Close();
  EXPECT_EQ(Dialog::GlobalCameraDepth, 50);
}

TEST_F(DialogTest, ConfirmingClosesThenAnswersThenEndsAfterTheAnimation) {
  auto* d = Open();
  // Notices the destruction, after which the raw pointer `d` must not be used.
  engine::Ref<TestDialog> ref(d);
  d->Confirm();  // during the one-frame wait: ignored
  EXPECT_TRUE(log.empty());
  fx.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"open"}));
  EXPECT_TRUE(d->IsInteractive());
  // Enough frames for the open animation to finish.
  fx.Step(30);
  EXPECT_EQ(log.back(), "opened");
  log.clear();
  d->ConfirmButton->onClick.Invoke();
  // Both run inside the click, OnClose ahead of the answer; the end step waits for the close
  // animation.
  EXPECT_EQ(log, (std::vector<std::string>{"close", "confirm"}));
  EXPECT_FALSE(d->IsInteractive());
  EXPECT_TRUE(engine::Tweens::IsTweening(d->dialogAnimation.get()));  // the close animation has started
  d->Confirm();  // closing: ignored
  fx.Step(10);
  // "before destroy" runs while the dialog is ending, "after confirm" follows it, and then the
  // object is gone.
  EXPECT_EQ(log, (std::vector<std::string>{"close", "confirm", "before destroy", "after confirm"}));
  EXPECT_FALSE(ref.alive());
}

TEST_F(DialogTest, TheCancelButtonAndAnInstantCloseRunTheEndStepAtOnce) {
  auto* d = Open();
  fx.Step();
  d->CancelButton->onClick.Invoke();
  fx.Step(10);
  // "opened" is missing because the cancel came while the open animation was still running.
  EXPECT_EQ(log, (std::vector<std::string>{"open", "close", "cancel", "before destroy", "after cancel"}));

  log.clear();
  auto* e = Open();
  fx.Step();
  e->Close(true);  // the end step runs inside Close, before OnClose; no answer runs
  EXPECT_EQ(log, (std::vector<std::string>{"open", "before destroy", "close"}));
}

TEST_F(DialogTest, AClickOnTheBlockerCancels) {
  auto* d = Open("Dialogs/Test Dialog Still");
  fx.Step();
  engine::PointerEventData click(nullptr);
  engine::ExecuteEvents::Execute(&d->ClickBlocker->gameObject(), click, engine::ExecuteEvents::PointerClick);
  // No step follows the click, so the end step is not in the log yet, even though this dialog has
  // no animation.
  EXPECT_EQ(log, (std::vector<std::string>{"open", "close", "cancel"}));
}

TEST_F(DialogTest, AKeptDialogHidesAndOpensAgain) {
  auto* d = Open();
  // The end step then deactivates the object instead of destroying it, so `d` stays valid and can
  // be opened again.
  d->SetDestroyOnEnd(false);
  fx.Step();
  d->Close(true);
  EXPECT_FALSE(d->gameObject().activeSelf());
  d->Open(0, true);
  EXPECT_TRUE(d->gameObject().activeSelf());
  // Interactive at once: this way of opening skips both the one-frame wait and the animation.
  EXPECT_TRUE(d->IsInteractive());
  // The close gave the priority back, so the reopened dialog takes the same number again.
  EXPECT_EQ(Priority(d), 10001);
  // The skipped animation must still leave the panel at full size.
  EXPECT_EQ(d->DialogTransform->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(DialogTest, DestroyingAShowingDialogGivesBackEverythingItTook) {
  auto* below = Open("Dialogs/Test Dialog Still");
  auto* d = Open("Dialogs/Test Dialog Still");
  fx.Step();
  // Copied, because the dialog's component may be gone by the time the context is looked up below.
  auto context = d->inputContext->Context;
  ASSERT_TRUE(InputContextManager::IsActive(context.get()));
  d->Destroy();
  d->Destroy();  // a second destroy does nothing
  // The counters fall back inside Destroy, before a frame has passed; the input context is checked
  // only after the next step.
  EXPECT_EQ(Dialog::GlobalContextPriority, 10001);
  EXPECT_EQ(Dialog::GlobalCameraDepth, 51);
  fx.Step();
  EXPECT_FALSE(InputContextManager::IsActive(context.get()));
  EXPECT_TRUE(InputContextManager::IsActive(below->inputContext->Context.get()));
  // Two calls to Destroy, yet the callback ran once.
  EXPECT_EQ(std::count(log.begin(), log.end(), "before destroy"), 1);
}

TEST_F(DialogTest, ADialogClosedInTheFrameItOpenedLeavesNoContextBehind) {
  auto* d = Open("Dialogs/Test Dialog Still");
  d->SetDestroyOnEnd(false);
  // Closes during the one-frame wait. The opening still pending must not add the input context in
  // the next step, where nothing would remove it again.
  d->Close(true);
  fx.Step();
  EXPECT_FALSE(InputContextManager::IsActive(d->inputContext->Context.get()));
  EXPECT_TRUE(InputContextManager::contexts().empty());
}

TEST_F(DialogTest, AScenesEndDestroysItsDialogsOnce) {
  engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
  Open("Dialogs/Test Dialog Still");
  fx.Step();
  engine::SceneManager::LoadSceneAsync("Next");
  fx.Step();
  // The dialog was never closed; the end of its scene alone must run the callback and give back
  // its priority and depth.
  EXPECT_EQ(std::count(log.begin(), log.end(), "before destroy"), 1);
  EXPECT_EQ(Dialog::GlobalContextPriority, 10000);
  EXPECT_EQ(Dialog::GlobalCameraDepth, 50);
}

TEST_F(DialogTest, AnOpenDialogIsTheOnlyContextProcessed) {
  // Takes the place of a screen lying under the dialog; it must be shut out while the dialog is
  // open and processed again afterwards.
  auto screen = std::make_shared<InputContext>(100, false);
  InputContextManager::AddContext(screen);
  fx.Step();
  auto* d = Open();
  fx.Step(2);
  EXPECT_TRUE(d->inputContext->IsBeingProcessed());
  EXPECT_FALSE(InputContextManager::IsBeingProcessed(screen.get()));
  d->Close(true);
  fx.Step();
  EXPECT_TRUE(InputContextManager::IsBeingProcessed(screen.get()));
}

TEST_F(DialogTest, TheOpenAnimationStartsInvisibleAndReachesTheTemplateValues) {
  auto* d = Open();
  auto* background = d->dialogAnimation->BackgroundImage.get();
  // Checked before the first step: the dialog must be invisible from its creation, or it would
  // flash at full size for a frame.
  EXPECT_EQ(background->color().a, 0.0f);
  EXPECT_EQ(d->DialogTransform->localScale(), engine::Vector3::zero());
  fx.Step(40);
  // The target is the template's own alpha of 0.4, not full opacity.
  EXPECT_NEAR(background->color().a, 0.4f, 1e-5f);
  EXPECT_EQ(d->DialogTransform->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(DialogTest, ATemplateWithoutADialogIsRefused) {
  engine::Templates::Register("Dialogs/Empty", [](engine::Transform* p) { return engine::GameObject::Create("Empty", p); });
  // A template that exists but has no Dialog component gives a logic_error, while an unregistered
  // path gives an out_of_range.
  EXPECT_THROW(Dialog::Create("Dialogs/Empty"), std::logic_error);
  EXPECT_THROW(Dialog::Create("Dialogs/Missing"), std::out_of_range);
}

}  // namespace
