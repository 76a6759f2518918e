/*
 * Drives the toast queue through its static calls, advances frames with the framework fixture and
 * reads the outcome from the children of the notifications parent and from the system's counters.
 * A toast is queued first, shown by a later frame at one per frame, then marked as exiting, and it
 * stays a child of the parent until its exit has run. The tests therefore step a chosen number of
 * frames or seconds to land in one of these phases. The dialogs, input contexts, tweens and
 * language are global state, so the test fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/EditingTemplates.h"
#include "editing/NotificationSystem.h"
#include "editing/PersistentNotificationIDs.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/support/FrameworkFixture.h"

using namespace melodeck;

namespace {

// The member fx is constructed before the constructor body runs and destroyed after the destructor
// body, so the game objects are created, and the global state is reset, while the framework
// fixture is alive. The static resets come first in the constructor, ahead of the templates and
// the notification system built from them.
class NotificationSystemTest : public ::testing::Test {
 protected:
  NotificationSystemTest() {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    DialogTemplates::Register();
    EditingTemplates::Register();
    engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
    Language::Load(LanguageZone::en_gb, true);
    system = EditingTemplates::CreateNotificationSystem();
  }
  ~NotificationSystemTest() override {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    Language::Unload();
  }

  // The messages of the shown toasts, in showing order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> messages;
    engine::Transform& parent = system->NotificationsParent();
    for (int i = 0; i < parent.childCount(); ++i) {
      messages.push_back(parent.GetChild(i).gameObject().GetComponent<Notification>()->Text->text());
    }
    return messages;
  }
  // The index is the position among the parent's children. Toasts on their way out still count,
  // which lets a test read IsExiting; the toast must exist, so step at least one frame after
  // Notify.
  Notification& ShownAt(int index) const {
    return *system->NotificationsParent().GetChild(index).gameObject().GetComponent<Notification>();
  }

  framework_test::FrameworkFixture fx;
  NotificationSystem* system = nullptr;
};

// Calls Notify from LateUpdate of the next frame: after the queue routine, before the end of it.
class LateNotifier : public engine::Component {
 public:
  bool armed = false;
  void LateUpdate() override {
    if (!armed) return;
    // Disarmed before the call, so one arming sends one toast however many frames follow.
    armed = false;
    NotificationSystem::Notify("late", NotificationType::Error, 5, -1);
  }
};

}  // namespace

// Of e1 to e7 the first two are lost and five wait. Nothing is shown until a frame runs: one step
// shows e3, and four more bring the total to 1 + 4 = 5 and empty the queue.
TEST_F(NotificationSystemTest, SevenErrorsInOneFrameKeepTheLastFiveAndShowThemOnePerFrame) {
  for (int i = 1; i <= 7; ++i) NotificationSystem::Notify("e" + std::to_string(i), NotificationType::Error, 5, -1);
  EXPECT_EQ(system->QueuedCount(), 5);
  EXPECT_TRUE(Shown().empty());
  fx.Step();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"e3"}));
  fx.Step(4);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"e3", "e4", "e5", "e6", "e7"}));
  EXPECT_EQ(system->QueuedCount(), 0);
}

TEST_F(NotificationSystemTest, ToastsStackDownwardsOverlappingAndLeaveAfterTheirDuration) {
  NotificationSystem::Notify("first", NotificationType::Info, 5, -1);
  NotificationSystem::Notify("second", NotificationType::Warning, 5, -1);
  fx.Step(3);
  auto& first = dynamic_cast<engine::RectTransform&>(ShownAt(0).transform());
  auto& second = dynamic_cast<engine::RectTransform&>(ShownAt(1).transform());
  EXPECT_FLOAT_EQ(first.anchoredPosition().y, 0.0f);
  // The second toast hangs one toast height below the first, less the overlap, and y is negative
  // because the stack grows downwards. A height of 60 with an overlap of 10 would give -50.
  EXPECT_FLOAT_EQ(second.anchoredPosition().y, -(first.rectSize().y - NotificationSystem::kOverlap));
  EXPECT_EQ(ShownAt(0).Text->color(), system->infoTextColor);
  EXPECT_EQ(ShownAt(1).Text->color(), system->warningTextColor);

  // 5.2 seconds is past the duration of 5 but still inside the exit, so both toasts are counted as
  // exiting; another 0.5 seconds completes it.
  fx.StepFor(5.2f);
  EXPECT_EQ(system->ExitingCount(), 2);
  fx.StepFor(0.5f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(system->ExitingCount(), 0);
  // Pooled toasts come back whole.
  NotificationSystem::Notify("again", NotificationType::Error, 5, -1);
  fx.Step(2);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"again"}));
  // A reused toast that kept the scale or alpha it had at the end of an exit would fail here.
  EXPECT_FLOAT_EQ(ShownAt(0).transform().localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(ShownAt(0).Background->color().a, 1.0f);
}

TEST_F(NotificationSystemTest, MessagesAreShownAsPlainText) {
  NotificationSystem::Notify("<color=red>a</color> <sprite=x>", NotificationType::Error, 5, -1);
  fx.Step(2);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(ShownAt(0).Text->text(), "<color=red>a</color> <sprite=x>");
  // Rich text has to be off, or the tags in a message would be interpreted instead of printed.
  EXPECT_FALSE(ShownAt(0).Text->settings().richText);
}

TEST_F(NotificationSystemTest, ANewToastForcesOutTheOldestThatMayLeaveOrIsDropped) {
  for (int id : {10, 11, 12}) NotificationSystem::NotifyPersistently("mode " + std::to_string(id), id);
  NotificationSystem::Notify("a", NotificationType::Error, 5, -1);
  NotificationSystem::Notify("b", NotificationType::Error, 5, -1);
  // Five toasts need five frames at one per frame; the sixth is spare.
  fx.Step(6);
  ASSERT_EQ(Shown().size(), 5u);
  // Only a and b have a duration to run out. They are now leaving but still count as shown.
  fx.StepFor(5.1f);
  ASSERT_EQ(system->ExitingCount(), 2);
  // Both fit by the sum used below: 5 shown + 0 queued - 2 leaving = 3 for c, then 5 + 1 - 2 = 4
  // for d, and neither exceeds 4.
  NotificationSystem::Notify("c", NotificationType::Error, 5, -1);
  NotificationSystem::Notify("d", NotificationType::Error, 5, -1);
  EXPECT_EQ(system->QueuedCount(), 2);
  // 5 shown + 2 queued - 2 leaving > 4, and nothing shown may be forced out.
  NotificationSystem::Notify("dropped", NotificationType::Error, 5, 42);
  EXPECT_EQ(system->QueuedCount(), 2);
  // The dropped toast frees its id.
  EXPECT_FALSE(system->IsKnownId(42));

  fx.StepFor(0.6f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mode 10", "mode 11", "mode 12", "c", "d"}));
  // With the queue full, a new toast forces out the first shown one that may leave.
  NotificationSystem::Notify("e", NotificationType::Info, 5, -1);
  // Now 5 shown + 0 queued - 0 leaving = 5 exceeds 4. The persistent notices at 0 to 2 may not be
  // forced out, so c at index 3 has to go although its time is not up.
  EXPECT_EQ(system->ExitingCount(), 1);
  EXPECT_TRUE(ShownAt(3).IsExiting);
  fx.StepFor(0.6f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mode 10", "mode 11", "mode 12", "d", "e"}));
}

TEST_F(NotificationSystemTest, PersistentNoticesShowOncePerIdAndHideById) {
  NotificationSystem::NotifyPersistently("inserting", PersistentNotificationIDs::InsertionMode);
  NotificationSystem::NotifyPersistently("inserting", PersistentNotificationIDs::InsertionMode);
  EXPECT_EQ(system->QueuedCount(), 1);
  // Hiding a notice that is still waiting takes it out of the queue, so it never appears in the
  // frames after.
  NotificationSystem::HideNotify(PersistentNotificationIDs::InsertionMode);
  EXPECT_EQ(system->QueuedCount(), 0);
  fx.Step(3);
  EXPECT_TRUE(Shown().empty());

  NotificationSystem::NotifyPersistently("tie", PersistentNotificationIDs::InsertTieMode);
  fx.Step(3);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"tie"}));
  EXPECT_EQ(ShownAt(0).Background->color(), system->persistentNotificationColor);
  EXPECT_FALSE(ShownAt(0).Icon->gameObject().activeSelf());
  // Far longer than the 5 seconds used for ordinary toasts; a persistent notice stays until it is
  // hidden by its id.
  fx.StepFor(30);
  EXPECT_EQ(Shown().size(), 1u);
  NotificationSystem::HideNotify(PersistentNotificationIDs::InsertTieMode);
  // A notice already on screen is not removed at once: it plays its exit first, and its id is
  // unknown again once that is over.
  EXPECT_TRUE(ShownAt(0).IsExiting);
  fx.StepFor(0.6f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(system->ExitingCount(), 0);
  EXPECT_FALSE(system->IsKnownId(PersistentNotificationIDs::InsertTieMode));
  // Hiding an unknown id does nothing.
  NotificationSystem::HideNotify(77);
}

// Four lasting notices fill the layer; a toast forced out in the frame it was shown still leaves.
TEST_F(NotificationSystemTest, AToastForcedOutBeforeItsExitWasBuiltStillLeaves) {
  for (int id : {10, 11, 12, 13}) NotificationSystem::NotifyPersistently("mode", id);
  fx.Step(5);
  auto* notifier = engine::GameObject::Create("Notifier")->AddComponent<LateNotifier>();
  // 4 shown + 0 queued is not above 4, so this toast is accepted without pushing anything out.
  NotificationSystem::Notify("short-lived", NotificationType::Info, 5, -1);
  notifier->armed = true;
  // Within this one frame the queue routine shows the short-lived toast as the fifth, then
  // LateUpdate sends another. That makes 5 above 4, and the only toast that may leave is the one
  // shown moments ago.
  fx.Step();
  ASSERT_EQ(Shown().size(), 5u);
  EXPECT_TRUE(ShownAt(4).IsExiting);
  fx.StepFor(0.6f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mode", "mode", "mode", "mode", "late"}));
  EXPECT_EQ(system->ExitingCount(), 0);
}

// A toast with an id that left by itself keeps its id until hidden; by then its object may show
// another toast, which hiding the id must leave alone.
TEST_F(NotificationSystemTest, HidingTheIdOfAToastThatLeftSparesTheToastNowOnItsObject) {
  NotificationSystem::Notify("with id", NotificationType::Info, 5, 7);
  fx.Step(2);
  // Covers the 5 seconds of display and the exit after them, so the toast's object is free for the
  // next one.
  fx.StepFor(5.7f);
  ASSERT_TRUE(Shown().empty());
  NotificationSystem::Notify("next", NotificationType::Info, 5, -1);
  fx.Step(2);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"next"}));
  NotificationSystem::HideNotify(7);
  EXPECT_FALSE(ShownAt(0).IsExiting);
  // Longer than an exit takes, so an exit started by mistake would have removed the toast by now.
  fx.StepFor(1.0f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"next"}));
  EXPECT_FALSE(system->IsKnownId(7));
}

TEST_F(NotificationSystemTest, AWarningFlashesTheBorderForItsDurationThenFades) {
  engine::Image& overlay = *system->borderOverlay;
  EXPECT_FALSE(overlay.gameObject().activeSelf());
  NotificationSystem::Notify("careful", NotificationType::Warning, 5, -1);
  fx.Step(2);
  EXPECT_TRUE(overlay.gameObject().activeSelf());
  const engine::Color warning = system->warningTextColor;
  EXPECT_NEAR(overlay.color().r, warning.r, 1e-4);
  EXPECT_NEAR(overlay.color().a, 0.6f, 1e-4);
  // Time since the flash began: at about 4.8 seconds the border still has full strength, at 5.5 it
  // is partly faded, and at 6.5 its object is switched off.
  fx.StepFor(4.8f);
  EXPECT_NEAR(overlay.color().a, 0.6f, 1e-4);
  fx.StepFor(0.7f);
  EXPECT_GT(overlay.color().a, 0.0f);
  EXPECT_LT(overlay.color().a, 0.6f);
  fx.StepFor(1.0f);
  EXPECT_FALSE(overlay.gameObject().activeSelf());
  // An info toast does not flash.
  NotificationSystem::Notify("fine", NotificationType::Info, 5, -1);
  fx.Step(2);
  EXPECT_FALSE(overlay.gameObject().activeSelf());
}

TEST_F(NotificationSystemTest, ASecondInstanceOnlyLogsAnError) {
  int errors = 0;
  const int id = engine::Debug::AddMessageCallback([&](const std::string& message, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error && message.find("duplicate instance of Notification System") != std::string::npos) {
      ++errors;
    }
  });
  auto* second = engine::GameObject::Create("Second")->AddComponent<NotificationSystem>();
  // Removed right after the component is added, so the error must be logged during AddComponent.
  // The callback also refers to the local counter and must not outlive it.
  engine::Debug::RemoveMessageCallback(id);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(NotificationSystem::instance.get(), system);
  // Destroying the duplicate must not clear the static instance, which still belongs to the first
  // system.
  engine::Object::Destroy(&second->gameObject());
  fx.Step();
  EXPECT_EQ(NotificationSystem::instance.get(), system);
}
