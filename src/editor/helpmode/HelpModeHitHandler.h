#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
}

namespace melodeck {

class HelpModeBlocker;

// Answers help mode's hits; subscribed to the blocker's events when its object is made.
class HelpModeHitHandler : public engine::Component {
 public:
  engine::Ref<HelpModeBlocker> helpModeBlocker;

  void Awake() override;
  void OnDestroy() override;
  void OnValidate();

  [[nodiscard]] bool IsEnabled() const { return isEnabled_; }
  void SetIsEnabled(bool value);
  // The configured state before the handler is made.
  bool isEnabled = true;

  virtual void HandleHit(engine::GameObject* hitObject, engine::PointerEventData& eventData) = 0;
  virtual void OnHelpModeExit() = 0;

 private:
  void Subscribe(bool subscribe);

  bool isEnabled_ = false;
  bool isSubscribed_ = false;
};

}  // namespace melodeck
