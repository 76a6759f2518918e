/*
 * Reads touches, mouse, axes and buttons once per Process call and sends them as events to the
 * objects under the pointer or to the selected one. A press records its targets in the pointer's
 * event data, later calls move and drag with that data, and EndPress uses it up and clears it.
 * Navigation follows the pointer work and is held back when the selected object has used the
 * update event. inputPointerEvent_ remembers the pointer last pressed or released, so that a drag
 * can be ended when focus is lost.
 */
#include "engine/ui/StandaloneInputModule.h"

#include <stdexcept>

#include "engine/input/EngineService.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

namespace {
// An invalid_argument from the lookup counts as not pressed, so one badly configured name does not
// break off the whole Process call.
bool SafeButtonDown(const std::string& name) {
  try {
    return EngineService::GetButtonDown(name);
  } catch (const std::invalid_argument&) {
    return false;
  }
}
float SafeAxisRaw(const std::string& name) {
  try {
    return EngineService::GetAxisRaw(name);
  } catch (const std::invalid_argument&) {
    return 0.0f;
  }
}
}  // namespace

// Builds a fresh module and copies the settings only, so the clone starts without a remembered
// pointer or repeat timing. A new setting must be added to CopySettingsTo.
std::unique_ptr<Component> StandaloneInputModule::Clone() const {
  auto copy = std::make_unique<StandaloneInputModule>();
  CopySettingsTo(*copy);
  return copy;
}

void StandaloneInputModule::CopySettingsTo(StandaloneInputModule& copy) const {
  copy.horizontalAxis = horizontalAxis;
  copy.verticalAxis = verticalAxis;
  copy.submitButton = submitButton;
  copy.cancelButton = cancelButton;
  copy.inputActionsPerSecond = inputActionsPerSecond;
  copy.repeatDelay = repeatDelay;
  copy.forceModuleActive = forceModuleActive;
}

void StandaloneInputModule::UpdateModule() {
  EventSystem* es = eventSystem();
  if (es != nullptr && !es->isFocused()) {
    // Losing focus ends a drag in progress.
    if (inputPointerEvent_ != nullptr && inputPointerEvent_->pointerDrag.alive() && inputPointerEvent_->dragging) {
      // Process returns early without focus, so the release is sent from here, to the object the
      // pointer last hit.
      ReleaseMouse(*inputPointerEvent_, inputPointerEvent_->pointerCurrentRaycast.gameObject.get());
    }
    inputPointerEvent_ = nullptr;
  }
}

void StandaloneInputModule::ActivateModule() {
  EventSystem* es = eventSystem();
  if (es == nullptr) return;
  GameObject* toSelect = es->currentSelectedGameObject();
  // An existing selection wins; the configured first object is only the fallback and may be null
  // too.
  if (toSelect == nullptr) toSelect = es->firstSelectedGameObject.get();
  es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
  inputPointerEvent_ = nullptr;
  ClearSelection();
}

// The order sets the priority: a used update event suppresses move and submit, and a used move
// suppresses submit. The mouse is read only while there are no touches.
void StandaloneInputModule::Process() {
  EventSystem* es = eventSystem();
  if (es == nullptr || !es->isFocused()) return;
  bool usedEvent = SendUpdateEventToSelectedObject();
  if (!ProcessTouchEvents()) ProcessMouseEvent();
  if (es->sendNavigationEvents) {
    if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
    if (!usedEvent) SendSubmitEventToSelectedObject();
  }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
  GameObject* selected = eventSystem()->currentSelectedGameObject();
  if (selected == nullptr) return false;
  BaseEventData& data = GetBaseEventData();
  ExecuteEvents::Execute(selected, data, ExecuteEvents::UpdateSelected);
  return data.used();
}

// On the frame of a button press a partial reading is raised to full strength, for example -0.3 to
// -1, so a short tap counts as a whole move. Zero stays zero.
Vector2 StandaloneInputModule::GetRawMoveVector() const {
  Vector2 move(SafeAxisRaw(horizontalAxis), SafeAxisRaw(verticalAxis));
  if (SafeButtonDown(horizontalAxis)) {
    if (move.x < 0) move.x = -1;
    if (move.x > 0) move.x = 1;
  }
  if (SafeButtonDown(verticalAxis)) {
    if (move.y < 0) move.y = -1;
    if (move.y > 0) move.y = 1;
  }
  return move;
}

// Limits how often a held direction repeats. With a repeatDelay of 0.5 and 10 actions per second,
// the first move is sent at once, the second after 0.5 seconds and further ones 0.1 seconds apart.
// Returning to neutral resets the count, so the next move is immediate.
bool StandaloneInputModule::SendMoveEventToSelectedObject() {
  float time = EngineService::unscaledTime();
  Vector2 movement = GetRawMoveVector();
  if (Mathf::Approximately(movement.x, 0) && Mathf::Approximately(movement.y, 0)) {
    consecutiveMoveCount_ = 0;
    return false;
  }
  // Directions less than 90 degrees apart count as the same one, so a slightly wavering stick
  // keeps repeating.
  bool similarDir = Vector2::Dot(movement, lastMoveVector_) > 0;
  if (similarDir && consecutiveMoveCount_ == 1) {
    if (time <= prevActionTime_ + repeatDelay) return false;
  } else if (consecutiveMoveCount_ > 0 && time <= prevActionTime_ + 1.0f / inputActionsPerSecond) {
    return false;
  }
  AxisEventData& axis = GetAxisEventData(movement.x, movement.y, 0.6f);
  if (axis.moveDir != MoveDirection::None) {
    ExecuteEvents::Execute(eventSystem()->currentSelectedGameObject(), axis, ExecuteEvents::Move);
    // A new direction starts its own series: it waits only for the short interval, but its first
    // repeat waits for the long delay again.
    if (!similarDir) consecutiveMoveCount_ = 0;
    ++consecutiveMoveCount_;
    prevActionTime_ = time;
    lastMoveVector_ = movement;
  } else {
    consecutiveMoveCount_ = 0;
  }
  return axis.used();
}

// Submit and cancel are tested separately, so both can be sent in one frame, and they share one
// event whose used flag covers both.
bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
  GameObject* selected = eventSystem()->currentSelectedGameObject();
  if (selected == nullptr) return false;
  BaseEventData& data = GetBaseEventData();
  if (SafeButtonDown(submitButton)) ExecuteEvents::Execute(selected, data, ExecuteEvents::Submit);
  if (SafeButtonDown(cancelButton)) ExecuteEvents::Execute(selected, data, ExecuteEvents::Cancel);
  return data.used();
}

bool StandaloneInputModule::ProcessTouchEvents() {
  int count = EngineService::touchCount();
  for (int i = 0; i < count; ++i) {
    Touch touch = EngineService::GetTouch(i);
    if (touch.type == TouchType::Indirect) continue;
    bool pressed = false, released = false;
    PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
    ProcessTouchPress(pointer, pressed, released);
    if (!released) {
      ProcessMove(pointer);
      ProcessDrag(pointer);
    } else {
      // ProcessTouchPress has just stored this pointer, and its data is removed on the next line,
      // so the reference must go first.
      if (inputPointerEvent_ == &pointer) inputPointerEvent_ = nullptr;
      RemovePointerData(pointer);
    }
  }
  // The full count decides, so indirect touches, though skipped above, hold back the mouse as
  // well.
  return count > 0;
}

// Chooses the press, click and drag targets separately, so the object pressed and the one dragged
// can differ. Without a pointer-down handler, the click handler counts as pressed.
void StandaloneInputModule::HandlePress(PointerEventData& pointerEvent, GameObject* currentOverGo) {
  GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::PointerDown);
  GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
  if (newPressed == nullptr) newPressed = newClick;
  float time = EngineService::unscaledTime();
  if (newPressed != nullptr && newPressed == pointerEvent.lastPress()) {
    float diff = time - pointerEvent.clickTime;
    // clickTime moves with every press, so only the gap to the previous one matters: presses on
    // one object at 0, 0.2 and 0.4 seconds count 1, 2 and 3.
    pointerEvent.clickCount = diff < 0.3f ? pointerEvent.clickCount + 1 : 1;
  } else {
    pointerEvent.clickCount = 1;
  }
  pointerEvent.set_pointerPress(newPressed);
  pointerEvent.rawPointerPress = currentOverGo;
  pointerEvent.pointerClick = newClick;
  pointerEvent.clickTime = time;
  pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
  // The callers set useDragThreshold to true before this, so a handler can still switch it off for
  // this press.
  if (GameObject* drag = pointerEvent.pointerDrag.get()) ExecuteEvents::Execute(drag, pointerEvent, ExecuteEvents::InitializePotentialDrag);
  inputPointerEvent_ = &pointerEvent;
}

void StandaloneInputModule::ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released) {
  GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    pointerEvent.eligibleForClick = true;
    pointerEvent.delta = Vector2::zero();
    pointerEvent.dragging = false;
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, pointerEvent);
    // A finger does not hover before it touches, so the enter events are brought up to date before
    // the press is sent.
    if (pointerEvent.pointerEnter.get() != currentOverGo) HandlePointerExitAndEnter(pointerEvent, currentOverGo);
    HandlePress(pointerEvent, currentOverGo);
  }
  if (released) {
    EndPress(pointerEvent, currentOverGo);
    // A lifted finger leaves everything it was over.
    HandlePointerExitAndEnter(pointerEvent, nullptr);
    inputPointerEvent_ = &pointerEvent;
  }
}

// Press and release are tested one after the other, not as alternatives, so a click that falls
// within one frame still gets both.
void StandaloneInputModule::ProcessMousePress(ButtonState& state) {
  PointerEventData& pointerEvent = *state.data;
  GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.get();
  if (state.PressedThisFrame()) {
    pointerEvent.eligibleForClick = true;
    pointerEvent.delta = Vector2::zero();
    pointerEvent.dragging = false;
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, pointerEvent);
    HandlePress(pointerEvent, currentOverGo);
  }
  if (state.ReleasedThisFrame()) ReleaseMouse(pointerEvent, currentOverGo);
}

void StandaloneInputModule::ReleaseMouse(PointerEventData& pointerEvent, GameObject* currentOverGo) {
  EndPress(pointerEvent, currentOverGo);
  // If the pointer ended over another object than the one last entered, everything is left first
  // and the hover is then built up anew.
  if (currentOverGo != pointerEvent.pointerEnter.get()) {
    HandlePointerExitAndEnter(pointerEvent, nullptr);
    HandlePointerExitAndEnter(pointerEvent, currentOverGo);
  }
  inputPointerEvent_ = &pointerEvent;
}

// Sends the end of a press in a fixed order: pointer up, then click or drop, then end drag.
// pointerDrag and dragging are cleared last, because the drop and end-drag tests both read them.
void StandaloneInputModule::EndPress(PointerEventData& pointerEvent, GameObject* currentOverGo) {
  ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::PointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
  // A click needs the release to find the same handler as the press. Pressing one button and
  // letting go over another gives no click, but a drop if a drag was under way.
  if (pointerEvent.pointerPress() != nullptr && pointerEvent.pointerPress() == clickHandler && pointerEvent.eligibleForClick) {
    ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::PointerClick);
  } else if (pointerEvent.pointerDrag.alive() && pointerEvent.dragging) {
    ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::Drop);
  }
  pointerEvent.eligibleForClick = false;
  pointerEvent.set_pointerPress(nullptr);
  pointerEvent.rawPointerPress.reset();
  pointerEvent.pointerClick.reset();
  if (pointerEvent.pointerDrag.alive() && pointerEvent.dragging) {
    ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::EndDrag);
  }
  pointerEvent.dragging = false;
  pointerEvent.pointerDrag.reset();
}

// Each button handles its press before its drag, so a drag sees the targets of a press from the
// same frame. Only the left button's data drives hovering and the wheel.
void StandaloneInputModule::ProcessMouseEvent() {
  MouseState& mouse = GetMousePointerEventData();
  PointerEventData& left = *mouse.left.data;
  currentFocusedGameObject_ = left.pointerCurrentRaycast.gameObject;
  ProcessMousePress(mouse.left);
  ProcessMove(left);
  ProcessDrag(left);
  ProcessMousePress(mouse.right);
  ProcessDrag(*mouse.right.data);
  ProcessMousePress(mouse.middle);
  ProcessDrag(*mouse.middle.data);
  if (!Mathf::Approximately(left.scrollDelta.sqrMagnitude(), 0.0f)) {
    GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(left.pointerCurrentRaycast.gameObject.get());
    ExecuteEvents::ExecuteHierarchy(scrollHandler, left, ExecuteEvents::Scroll);
  }
}

}  // namespace engine
