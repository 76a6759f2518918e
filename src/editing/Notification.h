#pragma once

#include "editing/NotificationType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace melodeck {

// The component on each toast object: its type, texts and exit animation.
class Notification : public engine::Component {
 public:
  NotificationType Type = NotificationType::Info;
  // The message, always drawn as plain text.
  engine::Ref<engine::Text> Text;
  // The type's icon beside the message; hidden on lasting notices.
  engine::Ref<engine::Text> Icon;
  // The rounded panel behind the texts: the first image among the object's children.
  engine::Ref<engine::Image> Background;
  // Seconds shown; 0 for a lasting notice.
  float Duration = 0.0f;
  engine::Ref<engine::Sequence> ExitingSequence;
  bool IsExiting = false;
  // Completed before its exit sequence was built: completes as soon as it is.
  bool IsCompletionPending = false;
  // Which showing this is; a notice whose data names another showing is gone.
  int ShowCount = 0;

  Notification() { receivesUpdates_ = false; }
  [[nodiscard]] bool IsPermanent() const { return Duration == 0.0f; }
};

}  // namespace melodeck
