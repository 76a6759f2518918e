#pragma once

#include <map>
#include <memory>

#include "engine/input/Touch.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Base of the modules that handle pointers: one event record per pointer (touches by finger
// id, the mouse buttons by kMouseLeftId, kMouseRightId, kMouseMiddleId), move (enter/exit) and
// drag handling. All input is read through EngineService.
class PointerInputModule : public BaseInputModule {
 public:
  static constexpr int kMouseLeftId = -1;
  static constexpr int kMouseRightId = -2;
  static constexpr int kMouseMiddleId = -3;

  struct ButtonState {
    PointerEventData::InputButton button = PointerEventData::InputButton::Left;
    PointerEventData::FramePressState state = PointerEventData::FramePressState::NotChanged;
    PointerEventData* data = nullptr;
    [[nodiscard]] bool PressedThisFrame() const {
      return state == PointerEventData::FramePressState::Pressed || state == PointerEventData::FramePressState::PressedAndReleased;
    }
    [[nodiscard]] bool ReleasedThisFrame() const {
      return state == PointerEventData::FramePressState::Released || state == PointerEventData::FramePressState::PressedAndReleased;
    }
  };
  struct MouseState {
    ButtonState left{PointerEventData::InputButton::Left};
    ButtonState right{PointerEventData::InputButton::Right};
    ButtonState middle{PointerEventData::InputButton::Middle};
  };

  [[nodiscard]] bool IsPointerOverGameObject(int pointerId) const override;
  // The last event record of a pointer, or null.
  [[nodiscard]] PointerEventData* GetLastPointerEventData(int id) const;

 protected:
  // The record of `id`; `created` tells whether it was made now.
  PointerEventData& GetPointerData(int id, bool& created);
  void RemovePointerData(const PointerEventData& data);
  PointerEventData& GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released);
  MouseState& GetMousePointerEventData();
  static PointerEventData::FramePressState StateForMouseButton(int buttonId);
  virtual void ProcessMove(PointerEventData& pointerEvent);
  virtual void ProcessDrag(PointerEventData& pointerEvent);
  [[nodiscard]] static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
  void ClearSelection();
  void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);

  std::map<int, std::unique_ptr<PointerEventData>> pointerData_;

 private:
  MouseState mouseState_;
};

}  // namespace engine
