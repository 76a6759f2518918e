#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

// The state of one pointer (a touch or a mouse button) as the input module tracks it.
class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

  using BaseEventData::BaseEventData;

  // The object the pointer is over (entered), and every object entered on the way up to it.
  Ref<GameObject> pointerEnter;
  std::vector<Ref<GameObject>> hovered;
  // The object that received the press (pointerPress); the raw object under the press.
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerClick;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  float clickTime = 0.0f;
  int clickCount = 0;
  Vector2 scrollDelta;
  bool useDragThreshold = true;
  bool dragging = false;
  InputButton button = InputButton::Left;
  float pressure = 0.0f;

  [[nodiscard]] GameObject* pointerPress() const { return pointerPress_.get(); }
  // Setting the pressed object remembers the previous one as the last press.
  void set_pointerPress(GameObject* object);
  [[nodiscard]] GameObject* lastPress() const { return lastPress_.get(); }

  [[nodiscard]] const Camera* enterEventCamera() const;
  [[nodiscard]] const Camera* pressEventCamera() const;

  [[nodiscard]] bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  [[nodiscard]] bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }

 private:
  Ref<GameObject> pointerPress_;
  Ref<GameObject> lastPress_;
};

}  // namespace engine
