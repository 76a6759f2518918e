#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "editing/Notification.h"
#include "editing/NotificationType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/log/LogType.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweener.h"
#include "functional/ObjectPool.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace melodeck {

// The editor's toasts and lasting notices, and the internal-error report. Toasts are queued and
// shown one per frame, stacked downwards under the ones already shown, each for its duration
// and then shrunk away; lasting notices stay until hidden by id. At most five toasts are shown
// or waiting, not counting those already leaving. The first error-level log entry of the
// component's life offers the internal-error report. One instance per editor scene.
class NotificationSystem : public engine::Component {
 public:
  static constexpr const char* kNotificationTemplate = "Editor/Notification";
  static constexpr int kMaxNotifications = 4;
  // Toasts overlap the one above by this much; their templates leave that margin transparent.
  static constexpr float kOverlap = 22.0f;
  static constexpr float kExitDuration = 0.5f;
  static constexpr float kOverlayFadeDuration = 1.0f;
  static constexpr float kOverlayAlpha = 0.6f;

  // One queued or shown toast.
  struct NotificationData {
    int ID = -1;
    std::string Message;
    NotificationType Type = NotificationType::Info;
    float Duration = 0.0f;
    // None while queued.
    engine::Ref<melodeck::Notification> Notification;
    // The toast's ShowCount when this was shown on it.
    int ShowCount = 0;
    [[nodiscard]] bool IsPersistent() const { return Duration == 0.0f; }
  };
  using DataPtr = std::shared_ptr<NotificationData>;

  static inline engine::Ref<NotificationSystem> instance;

  // Template path of a toast object.
  std::string notificationTemplate = kNotificationTemplate;
  // Parent of the shown toasts, in showing order; the component's own transform when not set.
  engine::Ref<engine::Transform> notificationsParent;
  engine::Ref<engine::Transform> notificationsPoolParent;
  engine::Ref<engine::Image> borderOverlay;
  engine::Color errorTextColor{0.6745098f, 0.023529412f, 0.023529412f, 1};
  engine::Color warningTextColor{1, 0.92156863f, 0.015686275f, 1};
  engine::Color infoTextColor{0.23529412f, 0.23529412f, 0.23529412f, 1};
  engine::Color persistentNotificationTextColor = engine::Color::white();
  engine::Color notificationColor = engine::Color::white();
  engine::Color persistentNotificationColor{0.23529412f, 0.23529412f, 0.23529412f, 1};
  // The editor's interaction state for the report; may throw, which the report writes down.
  std::function<std::string()> userActionsState;

  void Awake() override;
  void OnDestroy() override;

  // Queues a toast; duration 0 makes it a lasting notice, id -1 gives it no id.
  static void Notify(const std::string& message, NotificationType type, float duration, int id);
  // A lasting info notice under an id, unless one with the id is known.
  static void NotifyPersistently(const std::string& message, int id);
  static void HideNotify(int id);

  [[nodiscard]] engine::Color getTextColorForType(NotificationType type) const;
  [[nodiscard]] int QueuedCount() const { return static_cast<int>(notificationQueue_.size()); }
  [[nodiscard]] const std::deque<DataPtr>& Queue() const { return notificationQueue_; }
  [[nodiscard]] int ExitingCount() const { return nExitingNotifications_; }
  [[nodiscard]] bool IsKnownId(int id) const { return notificationsWithId_.count(id) > 0; }
  [[nodiscard]] bool IsReportingErrors() const { return doReportErrors_; }
  [[nodiscard]] engine::Transform& NotificationsParent() const;
  // The tween of the screen-border overlay.
  [[nodiscard]] engine::Tweener<float>* BorderOverlayTween() const { return borderOverlayTween_.get(); }

 private:
  void NotifyHere(const std::string& message, NotificationType type, float duration, int id);
  void ManageNotificationQueue(const DataPtr& data);
  void Drop(const DataPtr& data);
  static engine::Routine InstantiateNotificationsFromQueue(engine::Ref<NotificationSystem> self);
  void ShowNext();
  void PlaceBelowPrevious(melodeck::Notification& toast);
  void FlashBorderOverlay(NotificationType type, float duration);
  static engine::Routine DelayedRemoveNotification(engine::Ref<NotificationSystem> self,
                                                   engine::Ref<melodeck::Notification> toast);
  void BuildExitingSequence(melodeck::Notification& toast);
  void CompleteNotification(melodeck::Notification& toast);
  void MarkExiting(melodeck::Notification& toast);
  void ReturnToPool(melodeck::Notification& toast);

  void OnLogMessageReceived(const std::string& logString, const std::string& stackTrace, engine::LogType type);

  std::unique_ptr<Functional::ObjectPool<melodeck::Notification*>> notificationPool_;
  engine::Ref<engine::Tweener<float>> borderOverlayTween_;
  std::deque<DataPtr> notificationQueue_;
  engine::RoutineHandle instantiateNotificationsFromQueueRoutine_;
  bool isQueueRoutineRunning_ = false;
  int nExitingNotifications_ = 0;
  int nShown_ = 0;
  std::map<int, DataPtr> notificationsWithId_;
  bool doReportErrors_ = true;
  bool isInstance_ = false;
  int logCallbackId_ = 0;
  std::thread::id mainThread_;
};

}  // namespace melodeck
