#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "editor/helpmode/HelpMode_AllowThroughBlocker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "framework/CallbackList.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace melodeck {

class CustomGraphicRaycaster;
class InputContextComponent;

// Help mode: while on, a full-screen image over the editor's controls catches every pointer
// event. A tap on a control raises the hit event with that control instead of operating it
// (controls on the allow list still get the events their entry names); the pointer shows the
// help cursor and a lasting notice says how to leave.
class HelpModeBlocker : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  // Stops what the sheet is doing (a tie being drawn, a repeating key); set by the scene.
  std::function<void()> stopOngoingSheetActions;
  engine::Ref<engine::Image> mainBlocker;
  engine::Ref<InputContextComponent> inputContext;
  std::vector<engine::Ref<engine::GameObject>> lockedAreas;
  engine::Ref<CustomGraphicRaycaster> customGraphicRaycaster;
  std::vector<HelpMode_AllowThroughBlocker> allowThroughBlocker;

  // The tapped control (or none) and the pointer event.
  CallbackList<engine::GameObject*, engine::PointerEventData&> HitObjectEvent;
  CallbackList<> HelpModeExitEvent;

  void Awake() override;

  // Turns help mode on or off; runs its steps even when the mode is already in that state.
  void ToggleSetActive(bool isOn);
  [[nodiscard]] bool IsActive() const { return isActive_; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  [[nodiscard]] engine::GameObject* RaycastObjectUnderBlocker(const engine::PointerEventData& eventData);
  [[nodiscard]] const HelpMode_AllowThroughBlocker* FindIfAllowedThroughBlocker(const engine::GameObject* object) const;
  // Sends the event to every object of the list when the entry allows it; false otherwise.
  static bool ExecuteEventIfAllowed(const std::vector<engine::Ref<engine::GameObject>>& objects, engine::PointerEventData& eventData,
                                    const HelpMode_AllowThroughBlocker* allowed, HelpModeEventType eventType);

 private:
  engine::Routine DelayedPointerDown(engine::PointerEventData eventData);

  bool isActive_ = false;
  engine::Ref<engine::GameObject> pointerDownObject_;
  std::optional<HelpMode_AllowThroughBlocker> pointerDownAllowed_;
  engine::RoutineHandle delayedPointerDown_;
  std::vector<engine::RaycastResult> raycastResults_;
  std::vector<engine::Ref<engine::GameObject>> pointerDownObjects_;
};

}  // namespace melodeck
