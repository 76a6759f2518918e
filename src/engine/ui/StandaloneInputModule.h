#pragma once

#include <string>

#include "engine/ui/PointerInputModule.h"

namespace engine {

// The default input module: touches, then the mouse when there are none, then keyboard
// navigation (move, submit, cancel) for the selected object. Reads only EngineService, so
// recorded input replays the UI exactly.
class StandaloneInputModule : public PointerInputModule {
 public:
  [[nodiscard]] std::unique_ptr<Component> Clone() const override;

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string submitButton = "Submit";
  std::string cancelButton = "Cancel";
  float inputActionsPerSecond = 10.0f;
  float repeatDelay = 0.5f;
  bool forceModuleActive = false;

  void UpdateModule() override;
  void ActivateModule() override;
  void DeactivateModule() override;
  void Process() override;
  // The pointer event of the last press or release this module handled.
  [[nodiscard]] PointerEventData* inputPointerEvent() const { return inputPointerEvent_; }

 protected:
  bool SendUpdateEventToSelectedObject();
  bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  // True when there were touches.
  virtual bool ProcessTouchEvents();
  virtual void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released);
  virtual void ProcessMouseEvent();
  virtual void ProcessMousePress(ButtonState& data);
  void HandlePress(PointerEventData& pointerEvent, GameObject* currentOverGo);
  // The settings a copy takes over (axis and button names, repeat rates, forced activity).
  void CopySettingsTo(StandaloneInputModule& copy) const;
  void ReleaseMouse(PointerEventData& pointerEvent, GameObject* currentOverGo);
  // Up, then click or drop, then end of drag, as a press ends for a button or a finger.
  void EndPress(PointerEventData& pointerEvent, GameObject* currentOverGo);
  [[nodiscard]] Vector2 GetRawMoveVector() const;
  // The object under the mouse in the last processed frame.
  Ref<GameObject> currentFocusedGameObject_;
  PointerEventData* inputPointerEvent_ = nullptr;

 private:
  float prevActionTime_ = 0.0f;
  Vector2 lastMoveVector_;
  int consecutiveMoveCount_ = 0;
};

}  // namespace engine
