/*
 * Queues messages and shows them as pooled toast objects stacked under one parent. Notify puts a
 * notice in the queue and starts a routine that shows one per frame until the queue is empty.
 * Showing a toast places it by its predecessor and starts a second routine, which builds the exit
 * sequence at the end of the frame; that sequence closes the gap, fades the toast and returns it
 * to the pool. Sibling order is the stacking order, and the children of the parent less the
 * exiting count are the toasts that still take up room.
 */
#include "editing/NotificationSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/YieldInstruction.h"
#include "engine/log/Debug.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace melodeck {

namespace {

// Null when the component's transform is not a RectTransform; callers check for it.
engine::RectTransform* RectOf(engine::Component& component) {
  return dynamic_cast<engine::RectTransform*>(&component.transform());
}

}  // namespace

void NotificationSystem::Awake() {
  // A duplicate stops here with isInstance_ still false, so it registers no log callback and its
  // OnDestroy leaves the real instance alone.
  if (instance && instance.get() != this) {
    engine::Debug::LogError("Error: Trying to create duplicate instance of Notification System", this);
    return;
  }
  instance = this;
  isInstance_ = true;
  // Kept so that the log callback can tell entries of this thread from those of others.
  mainThread_ = std::this_thread::get_id();
  logCallbackId_ = engine::Debug::AddMessageCallback(
      [self = engine::Ref<NotificationSystem>(this)](const std::string& message, const std::string& stackTrace,
                                                    engine::LogType type) {
        if (self) self->OnLogMessageReceived(message, stackTrace, type);
      });
  if (!notificationsParent) notificationsParent = &transform();
  engine::Ref<NotificationSystem> self(this);
  notificationPool_ = std::make_unique<Functional::ObjectPool<melodeck::Notification*>>(
      [self]() -> melodeck::Notification* {
        engine::GameObject* object = engine::Templates::Instantiate(self->notificationTemplate, &self->NotificationsParent());
        auto* toast = object->GetComponent<melodeck::Notification>();
        if (toast == nullptr) throw std::logic_error("The toast template holds no Notification");
        return toast;
      },
      [self](melodeck::Notification* toast) {
        // Pooled objects carry the state of their last showing, so the exit flags and the sequence
        // are cleared before reuse.
        toast->transform().SetParent(&self->NotificationsParent(), false);
        toast->IsExiting = false;
        toast->IsCompletionPending = false;
        toast->ExitingSequence.reset();
      },
      [self](melodeck::Notification* toast) {
        // Leaving the shown parent matters for the limit, since ManageNotificationQueue counts
        // that parent's children.
        toast->transform().SetParent(self->notificationsPoolParent.get(), false);
      });
  if (borderOverlay) {
    engine::Ref<engine::Image> overlay = borderOverlay;
    borderOverlayTween_ = engine::ComponentTweens::Fade(*borderOverlay, 0.0f, kOverlayFadeDuration);
    borderOverlayTween_->From(kOverlayAlpha);
    // The tween is kept after completion because FlashBorderOverlay rewinds and replays the same
    // one. Its two callbacks switch the overlay object on for a flash and off afterwards.
    borderOverlayTween_->SetAutoKill(engine::AutoKill::Off)
        .OnRewind([overlay] {
          if (overlay) overlay->gameObject().SetActive(true);
        })
        .OnComplete([overlay] {
          if (overlay) overlay->gameObject().SetActive(false);
        });
    // Brings the tween to its end at once, so no flash is seen before the first warning or error.
    borderOverlayTween_->Complete();
  }
}

void NotificationSystem::OnDestroy() {
  if (!isInstance_) return;
  if (borderOverlayTween_) borderOverlayTween_->Kill();
  engine::Debug::RemoveMessageCallback(logCallbackId_);
  instance.reset();
  isInstance_ = false;
}

engine::Transform& NotificationSystem::NotificationsParent() const {
  return notificationsParent ? *notificationsParent : transform();
}

engine::Color NotificationSystem::getTextColorForType(NotificationType type) const {
  switch (type) {
    case NotificationType::Error: return errorTextColor;
    case NotificationType::Warning: return warningTextColor;
    case NotificationType::Info: return infoTextColor;
  }
  // Reached only by a value outside the three enumerators, such as one cast from an integer.
  throw std::invalid_argument("Unknown NotificationType " + std::to_string(static_cast<int>(type)));
}

void NotificationSystem::Notify(const std::string& message, NotificationType type, float duration, int id) {
  // Without an instance the message goes to the log instead of being lost.
  if (!instance) {
    engine::Debug::Log("Notification without a notification system: " + message);
    return;
  }
  instance->NotifyHere(message, type, duration, id);
}

void NotificationSystem::NotifyPersistently(const std::string& message, int id) {
  if (instance && instance->IsKnownId(id)) return;
  Notify(message, NotificationType::Info, 0.0f, id);
}

void NotificationSystem::NotifyHere(const std::string& message, NotificationType type, float duration, int id) {
  auto data = std::make_shared<NotificationData>();
  data->ID = id;
  data->Message = message;
  data->Type = type;
  data->Duration = duration;
  // Registered before the queue is managed, because Drop must find this entry to free the id. The
  // newest notice under an id replaces the earlier entry.
  if (id != -1) notificationsWithId_[id] = data;
  ManageNotificationQueue(data);
  // The flag keeps a single queue routine running; a notice that arrives meanwhile is picked up by
  // it.
  if (!isQueueRoutineRunning_) {
    isQueueRoutineRunning_ = true;
    instantiateNotificationsFromQueueRoutine_ = StartRoutine(InstantiateNotificationsFromQueue(this));
  }
}

// Admits a notice, making room for it if needed. Room is made by dropping the oldest queued notice
// when no toast is shown yet, otherwise by sending off the first shown toast that is neither
// lasting nor leaving. If there is no such toast, the new notice is dropped.
void NotificationSystem::ManageNotificationQueue(const DataPtr& data) {
  const int shown = NotificationsParent().childCount();
  const int queued = static_cast<int>(notificationQueue_.size());
  // The count excludes the new notice, so up to five fit: 3 shown and 1 queued make 4 and it is
  // accepted, while 4 shown and 1 queued make 5 and it is not. With one of those 4 leaving, the
  // sum is 4 again.
  if (shown + queued - nExitingNotifications_ <= kMaxNotifications) {
    notificationQueue_.push_back(data);
    return;
  }
  if (shown == 0) {
    notificationQueue_.push_back(data);
    DataPtr oldest = notificationQueue_.front();
    notificationQueue_.pop_front();
    Drop(oldest);
    return;
  }
  for (int i = 0; i < shown; ++i) {
    auto* toast = NotificationsParent().GetChild(i).gameObject().GetComponent<melodeck::Notification>();
    if (toast != nullptr && !toast->IsPermanent() && !toast->IsExiting) {
      CompleteNotification(*toast);
      notificationQueue_.push_back(data);
      return;
    }
  }
  Drop(data);
}

// A dropped toast frees its id, so a later notice under the same id can show.
void NotificationSystem::Drop(const DataPtr& data) {
  if (data->ID == -1) return;
  auto it = notificationsWithId_.find(data->ID);
  // The entry may already belong to a newer notice with the same id, which must keep it.
  if (it != notificationsWithId_.end() && it->second == data) notificationsWithId_.erase(it);
}

engine::Routine NotificationSystem::InstantiateNotificationsFromQueue(engine::Ref<NotificationSystem> self) {
  co_yield nullptr;
  // The component can go away between two frames, so self is tested after each yield.
  while (self) {
    if (self->notificationQueue_.empty()) {
      self->isQueueRoutineRunning_ = false;
      co_return;
    }
    self->ShowNext();
    co_yield nullptr;
  }
}

void NotificationSystem::ShowNext() {
  DataPtr data = notificationQueue_.front();
  notificationQueue_.pop_front();
  melodeck::Notification* toast = notificationPool_->Get();
  toast->Type = data->Type;
  toast->Duration = data->Duration;
  // A reused toast must go to the end, since placement, lifting and the choice of which toast
  // leaves first all read sibling order.
  toast->transform().SetAsLastSibling();
  if (!toast->IsPermanent()) {
    if (toast->Background) toast->Background->set_color(notificationColor);
    if (toast->Icon) {
      // The object may last have served a lasting notice, which hid the icon.
      toast->Icon->gameObject().SetActive(true);
      toast->Icon->set_text(IconGlyph(data->Type));
      toast->Icon->set_color(getTextColorForType(data->Type));
    }
    if (toast->Text) toast->Text->set_color(getTextColorForType(data->Type));
  } else {
    if (toast->Background) toast->Background->set_color(persistentNotificationColor);
    if (toast->Icon) toast->Icon->gameObject().SetActive(false);
    if (toast->Text) toast->Text->set_color(persistentNotificationTextColor);
  }
  if (toast->Text) toast->Text->set_text(data->Message);
  data->Notification = toast;
  // Gives the notice and its toast the same fresh number. HideNotify compares the two to notice
  // that the object has since been reused.
  toast->ShowCount = data->ShowCount = ++nShown_;
  // Needs the text set above, because the height is computed from it.
  PlaceBelowPrevious(*toast);
  if (data->Type == NotificationType::Error || data->Type == NotificationType::Warning) {
    FlashBorderOverlay(data->Type, data->Duration);
  }
  toast->StartRoutine(DelayedRemoveNotification(this, toast));
}

void NotificationSystem::PlaceBelowPrevious(melodeck::Notification& toast) {
  engine::RectTransform* rect = RectOf(toast);
  if (rect == nullptr) return;
  // The toast's height follows its text: the text's height plus the panel's padding and margins.
  if (toast.Text) {
    engine::RectTransform* textRect = RectOf(*toast.Text);
    const float textHeight = toast.Text->preferredHeight();
    const float padding = textRect != nullptr ? -textRect->sizeDelta().y : 0.0f;
    // The text rect's negative sizeDelta is the padding: text of 60 with a sizeDelta of -30 gives
    // 90. The minimum is 22 + 44 = 66, so text of 20 gives 66 and not 50.
    rect->set_sizeDelta({rect->sizeDelta().x, std::max(textHeight + padding, kOverlap + 44.0f)});
  }
  const int index = toast.transform().GetSiblingIndex();
  float y = 0.0f;
  if (index > 0) {
    auto* previous = dynamic_cast<engine::RectTransform*>(&NotificationsParent().GetChild(index - 1));
    if (previous != nullptr) {
      // Below a toast at y -44 with height 66 and scale 1 the result is -44 - (66 - 22) = -88.
      // Scaling the step lets a toast that is placed during its predecessor's exit start closer to
      // it.
      y = previous->anchoredPosition().y - (previous->rectSize().y - kOverlap) * previous->localScale().y;
    }
  }
  rect->set_anchoredPosition({0.0f, y});
}

void NotificationSystem::FlashBorderOverlay(NotificationType type, float duration) {
  if (!borderOverlay || !borderOverlayTween_) return;
  const engine::Color color = getTextColorForType(type);
  // The type color's own alpha scales the flash, in the tween's start value and in the image
  // alike.
  borderOverlayTween_->From(kOverlayAlpha * color.a);
  borderOverlay->set_color(color.WithAlpha(kOverlayAlpha * color.a));
  // Rewinding also restarts a flash still in progress. The delay holds the overlay at full
  // strength for the toast's duration before the fade.
  borderOverlayTween_->Rewind();
  borderOverlayTween_->SetDelay(duration);
  borderOverlayTween_->Play();
}

engine::Routine NotificationSystem::DelayedRemoveNotification(engine::Ref<NotificationSystem> self,
                                                              engine::Ref<melodeck::Notification> toast) {
  // The empty paused sequence marks the toast as shown but not built yet. A completion request
  // during the wait sees no items in it and is left pending.
  toast->ExitingSequence = engine::Tweens::NewSequence();
  toast->ExitingSequence->Pause();
  co_yield engine::WaitForEndOfFrame{};
  // The system, the toast or the sequence may be gone after the wait.
  if (!self || !toast || !toast->ExitingSequence) co_return;
  self->BuildExitingSequence(*toast);
}

// Fills the sequence in order: the display time, the exit mark, then lift, shrink and fades
// together, and the return to the pool on completion. A lasting notice has no display time and
// stays paused until CompleteNotification starts it.
void NotificationSystem::BuildExitingSequence(melodeck::Notification& toast) {
  engine::Sequence& sequence = *toast.ExitingSequence;
  engine::Ref<NotificationSystem> self(this);
  engine::Ref<melodeck::Notification> ref(&toast);
  if (!toast.IsPermanent()) sequence.AppendInterval(toast.Duration);
  sequence.AppendCallback([self, ref] {
    if (self && ref) self->MarkExiting(*ref);
  });
  engine::RectTransform* rect = RectOf(toast);
  // The same step that PlaceBelowPrevious uses, so the toasts below rise by exactly the room this
  // one took: 44 for a height of 66.
  const float shrink = rect != nullptr ? rect->rectSize().y - kOverlap : 0.0f;
  auto moved = std::make_shared<float>(0.0f);
  auto lift = engine::Tweens::To<float>(
      [moved] { return *moved; },
      [self, ref, moved](float value) {
        // Moves the later toasts by the difference since the last update rather than to a fixed
        // place, so several exits at once add up and a toast that joins midway gets only the
        // remaining rise.
        const float change = value - *moved;
        *moved = value;
        if (!self || !ref) return;
        engine::Transform& parent = self->NotificationsParent();
        for (int i = ref->transform().GetSiblingIndex() + 1; i < parent.childCount(); ++i) {
          if (auto* later = dynamic_cast<engine::RectTransform*>(&parent.GetChild(i))) {
            later->set_anchoredPosition(later->anchoredPosition() + engine::Vector2(0.0f, change));
          }
        }
      },
      shrink, kExitDuration);
  lift->SetTarget(&toast);
  sequence.Append(lift);
  engine::Transform* transform = &toast.transform();
  const engine::Vector3 scale = transform->localScale();
  sequence.Join(engine::Tweens::LocalScale(*transform, {scale.x, 0.0f, scale.z}, kExitDuration));
  if (toast.Background) sequence.Join(engine::ComponentTweens::Fade(*toast.Background, 0.0f, kExitDuration));
  if (toast.Text) sequence.Join(engine::ComponentTweens::Fade(*toast.Text, 0.0f, kExitDuration));
  if (toast.Icon) sequence.Join(engine::ComponentTweens::Fade(*toast.Icon, 0.0f, kExitDuration));
  sequence.OnComplete([self, ref] {
    if (self && ref) self->ReturnToPool(*ref);
  });
  // CompleteNotification was called before there was anything to play, so the display time is
  // skipped now.
  if (toast.IsCompletionPending) {
    toast.IsCompletionPending = false;
    sequence.Goto(toast.Duration, engine::PlayState::Playing);
    toast.ExitingSequence.reset();
  } else if (!toast.IsPermanent()) {
    sequence.Play();
  }
}

// Ends a toast's display early by jumping to the point where the exit begins, which is 0 for a
// lasting notice. Callers make sure that the toast is not leaving yet, as the exiting count goes
// up unconditionally.
void NotificationSystem::CompleteNotification(melodeck::Notification& toast) {
  if (toast.ExitingSequence) {
    if (toast.ExitingSequence->itemCount() > 0) {
      toast.ExitingSequence->Goto(toast.Duration, engine::PlayState::Playing);
      toast.ExitingSequence.reset();
    } else {
      toast.IsCompletionPending = true;
    }
  }
  toast.IsExiting = true;
  ++nExitingNotifications_;
}

void NotificationSystem::MarkExiting(melodeck::Notification& toast) {
  // The sequence can reach this mark after CompleteNotification has already counted the toast.
  if (toast.IsExiting) return;
  toast.IsExiting = true;
  ++nExitingNotifications_;
}

void NotificationSystem::ReturnToPool(melodeck::Notification& toast) {
  // The toast also leaves the shown parent below, so shown less exiting stays the same: 5 - 1
  // becomes 4 - 0.
  --nExitingNotifications_;
  if (auto* rect = RectOf(toast)) rect->set_anchoredPosition({0.0f, 0.0f});
  const engine::Vector3 scale = toast.transform().localScale();
  // The exit ended with a vertical scale and alphas of 0, which would leave the reused toast
  // invisible.
  toast.transform().set_localScale({scale.x, 1.0f, scale.z});
  if (toast.Background) toast.Background->set_color(toast.Background->color().WithAlpha(1.0f));
  if (toast.Text) toast.Text->set_color(toast.Text->color().WithAlpha(1.0f));
  if (toast.Icon) toast.Icon->set_color(toast.Icon->color().WithAlpha(1.0f));
  toast.ExitingSequence.reset();
  notificationPool_->Add(&toast);
}

void NotificationSystem::HideNotify(int id) {
  if (!instance) return;
  NotificationSystem& self = *instance;
  auto it = self.notificationsWithId_.find(id);
  if (it == self.notificationsWithId_.end()) return;
  DataPtr data = it->second;
  self.notificationsWithId_.erase(it);
  melodeck::Notification* toast = data->Notification.get();
  // A toast object that has been taken for another notice since is no longer this one.
  if (toast != nullptr && toast->ShowCount != data->ShowCount) toast = nullptr;
  if (toast == nullptr || !toast->ExitingSequence) {
    // The notice is either still waiting, and then never gets shown, or its toast has no sequence
    // left to complete.
    std::erase_if(self.notificationQueue_, [id](const DataPtr& queued) { return queued->ID == id; });
    if (toast != nullptr) toast->StopAllRoutines();
    return;
  }
  if (!toast->IsExiting) self.CompleteNotification(*toast);
}

}  // namespace melodeck
