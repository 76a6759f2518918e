/*
 * Drives UI input once per frame: Process first lets the tracker settle phase and input mode, then
 * sends touch events, or mouse events when there is no touch. Each pointer goes through press,
 * move, drag and long press in that order, and a long press ends in ForceRelease. The summary is
 * static and shared by all instances, while each instance has its own tracker writing to it. The
 * static queries at the end read the touches or the mouse directly.
 */
#include "framework/input/PointerInput.h"

#include "engine/input/EngineService.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "framework/input/IPointerLongPressModifier.h"

namespace melodeck {

using engine::EngineService;
using engine::PointerEventData;

// The tracker is not copied: the clone starts with a fresh one, though it writes to the same
// static summary.
std::unique_ptr<engine::Component> PointerInput::Clone() const {
  auto copy = std::make_unique<PointerInput>();
  CopySettingsTo(*copy);
  copy->inputModesWithLongPress = inputModesWithLongPress;
  copy->inputModesWithHoverWhenPressing = inputModesWithHoverWhenPressing;
  copy->allowMultipleTouches = allowMultipleTouches;
  return copy;
}

float PointerInput::DragThreshold() const {
  engine::EventSystem* es = eventSystem();
  return static_cast<float>(es != nullptr ? es->pixelDragThreshold : 10);
}

void PointerInput::Process() {
  engine::EventSystem* es = eventSystem();
  if (es == nullptr) return;
  if (!es->isFocused() && !engine::Application::isMobilePlatform()) {
    // Nothing is processed, but a phase that lasts one frame must not repeat.
    tracker_.SkipFrame();
    return;
  }
  // An update event that was used suppresses both move and submit, and a used move suppresses
  // submit.
  bool usedEvent = SendUpdateEventToSelectedObject();
  if (es->sendNavigationEvents) {
    if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
    if (!usedEvent) SendSubmitEventToSelectedObject();
  }
  // Phase and mode are settled before pointer events go out, so handlers that ask for them see
  // this frame's values. The mouse branch below depends on the mode too.
  tracker_.UpdatePhase(DragThreshold());
  tracker_.UpdateInputMode();
  // A desktop always has a mouse.
  if (!ProcessTouchEvents() && state_.Mode == melodeck::InputMode::Mouse) ProcessMouseEvent();
}

// The result tells whether touches exist, not whether one was handled: a frame with only skipped
// touches still keeps the mouse from being processed.
bool PointerInput::ProcessTouchEvents() {
  const int count = EngineService::touchCount();
  for (int i = 0; i < count; ++i) {
    engine::Touch touch = EngineService::GetTouch(i);
    if (!allowMultipleTouches && touch.fingerId != 0) continue;
    if (touch.type == engine::TouchType::Indirect) continue;
    bool pressed = false, released = false;
    PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
    ProcessTouchPress(pointer, pressed, released);
    if (released) {
      // Drop the reference before the pointer's data is removed, or it would refer to a pointer
      // that is no longer tracked.
      if (inputPointerEvent_ == &pointer) inputPointerEvent_ = nullptr;
      RemovePointerData(pointer);
      continue;
    }
    if (IsEnabledIn(inputModesWithHoverWhenPressing, melodeck::InputMode::Touch)) ProcessMove(pointer);
    ProcessDrag(pointer);
    ProcessLongPress(pointer);
  }
  return count > 0;
}

void PointerInput::ProcessMouseEvent() {
  MouseState& mouse = GetMousePointerEventData();
  PointerEventData& left = *mouse.left.data;
  currentFocusedGameObject_ = left.pointerCurrentRaycast.gameObject;
  ProcessMousePress(mouse.left);
  const bool anyHeld = EngineService::GetMouseButton(0) || EngineService::GetMouseButton(1) || EngineService::GetMouseButton(2);
  const bool hover = IsEnabledIn(inputModesWithHoverWhenPressing, melodeck::InputMode::Mouse) || !anyHeld;
  if (hover) ProcessMove(left);
  ProcessDrag(left);
  ProcessLongPress(left);
  if (hover) {
    ProcessMousePress(mouse.right);
    ProcessDrag(*mouse.right.data);
    ProcessMousePress(mouse.middle);
    ProcessDrag(*mouse.middle.data);
  }
  if (!engine::Mathf::Approximately(left.scrollDelta.sqrMagnitude(), 0.0f)) {
    engine::GameObject* handler = engine::ExecuteEvents::GetEventHandler<engine::IScrollHandler>(left.pointerCurrentRaycast.gameObject.get());
    engine::ExecuteEvents::ExecuteHierarchy(handler, left, engine::ExecuteEvents::Scroll);
  }
}

// Runs each frame for a held pointer and returns early until all conditions hold, so a press that
// is too young is simply tried again in the next frame.
void PointerInput::ProcessLongPress(PointerEventData& eventData) {
  if (!IsEnabledIn(inputModesWithLongPress, state_.Mode)) return;
  engine::GameObject* pressed = eventData.pointerPress();
  if (!eventData.pointerEnter.alive() || pressed == nullptr || eventData.dragging) return;
  const float threshold = DragThreshold();
  // Squares are compared to avoid a root. With a threshold of 10, an offset of (6, 8) gives 100 >=
  // 100 and already rules out the long press.
  if ((eventData.position - eventData.pressPosition).sqrMagnitude() >= threshold * threshold) return;
  if (EngineService::unscaledTime() - eventData.clickTime < LongPressDelay) return;
  // One component on the pressed object is enough to veto. The veto leaves the press intact, so it
  // can still end in the usual way.
  for (auto* c : pressed->GetComponents<engine::Component>()) {
    if (auto* modifier = dynamic_cast<IPointerLongPressModifier*>(c); modifier != nullptr && modifier->ShouldIgnoreLongPress()) return;
  }
  engine::ExecuteEvents::Execute(pressed, eventData, engine::ExecuteEvents::PointerLongPress);
  // Clears the pressed object, so the null check above stops a second long press from the same
  // press.
  ForceRelease(eventData);
}

// The pressed object must get its pointer-up before the reference to it is cleared. Click
// eligibility goes first, so handlers of that event already see a press that cannot click.
void PointerInput::ForceRelease(PointerEventData& eventData) {
  eventData.eligibleForClick = false;
  engine::ExecuteEvents::Execute(eventData.pointerPress(), eventData, engine::ExecuteEvents::PointerUp);
  eventData.set_pointerPress(nullptr);
  eventData.rawPointerPress.reset();
  eventData.pointerDrag.reset();
  eventData.dragging = false;
}

// With touches present, pointerId is an index from 0 to touchCount - 1, not a finger id;
// GetTouchIndexByFingerId converts one to the other. Without touches it is ignored.
engine::Vector2 PointerInput::GetPointerPosition(int pointerId) {
  if (EngineService::touchCount() == 0) {
    engine::Vector3 m = EngineService::mousePosition();
    return {m.x, m.y};
  }
  return EngineService::GetTouch(pointerId).position;
}

int PointerInput::GetTouchIndexByFingerId(int id) {
  const int count = EngineService::touchCount();
  for (int i = 0; i < count; ++i) {
    if (EngineService::GetTouch(i).fingerId == id) return i;
  }
  return -1;
}

bool PointerInput::IsPointerOverUI(int pointerId) {
  engine::EventSystem* es = engine::EventSystem::current();
  if (es == nullptr) return false;
  if (EngineService::touchCount() == 0) return es->IsPointerOverGameObject(-1);
  if (pointerId < 0 || pointerId >= EngineService::touchCount()) return false;
  engine::Touch touch = EngineService::GetTouch(pointerId);
  // The event system knows touches by finger id, so the index is translated first.
  if (es->IsPointerOverGameObject(touch.fingerId)) return true;
  if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
    // The event system no longer tracks a lifted finger: ask the raycasters directly.
    PointerEventData data(es);
    data.position = touch.position;
    std::vector<engine::RaycastResult> hits;
    es->RaycastAll(data, hits);
    return !hits.empty();
  }
  return false;
}

}  // namespace melodeck
