/*
 * Keeps one event record per pointer id and turns touch and mouse input into the position,
 * movement and raycast hit stored there. A touch or mouse query refreshes the record first;
 * ProcessMove and ProcessDrag then work from it to send hover and drag events. Records outlive the
 * frame because movement, press and drag state are compared with earlier values. They stay until
 * the pointer is removed or the selection is cleared.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/input/EngineService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

// The map holds records by unique_ptr, so a returned reference stays valid while other ids are
// added, until its own record is erased.
PointerEventData& PointerInputModule::GetPointerData(int id, bool& created) {
  auto it = pointerData_.find(id);
  created = it == pointerData_.end();
  if (created) {
    auto data = std::make_unique<PointerEventData>(eventSystem());
    data->pointerId = id;
    it = pointerData_.emplace(id, std::move(data)).first;
  }
  return *it->second;
}

// Destroys the record, so a reference obtained from GetPointerData for this id must not be used
// afterwards.
void PointerInputModule::RemovePointerData(const PointerEventData& data) { pointerData_.erase(data.pointerId); }

PointerEventData* PointerInputModule::GetLastPointerEventData(int id) const {
  auto it = pointerData_.find(id);
  return it == pointerData_.end() ? nullptr : it->second.get();
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
  PointerEventData* last = GetLastPointerEventData(pointerId);
  return last != nullptr && last->pointerEnter.alive();
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released) {
  bool created = false;
  PointerEventData& data = GetPointerData(input.fingerId, created);
  data.Reset();
  // A finger without a record counts as pressed even if its first reported phase is not Began.
  pressed = created || input.phase == TouchPhase::Began;
  released = input.phase == TouchPhase::Canceled || input.phase == TouchPhase::Ended;
  if (created) data.position = input.position;
  // Needs the previous position, so it comes before the position is overwritten. A new press
  // reports no movement, since the stored position may belong to an earlier touch.
  data.delta = pressed ? Vector2::zero() : input.position - data.position;
  data.position = input.position;
  data.button = PointerEventData::InputButton::Left;
  data.pressure = input.pressure;
  // A cancelled touch gets no raycast, so it keeps no hit from the previous frame.
  if (input.phase == TouchPhase::Canceled) {
    data.pointerCurrentRaycast.Clear();
  } else {
    eventSystem()->RaycastAll(data, raycastResultCache_);
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
    raycastResultCache_.clear();
  }
  return data;
}

// The returned state is a member that the next call overwrites, and it points into the stored
// records, so use it before those are removed.
PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData() {
  bool created = false;
  PointerEventData& left = GetPointerData(kMouseLeftId, created);
  left.Reset();
  Vector3 mouse = EngineService::mousePosition();
  Vector2 pos(mouse.x, mouse.y);
  // Without this the first delta would be measured from the record's initial position and look
  // like a jump.
  if (created) left.position = pos;
  left.delta = pos - left.position;
  left.position = pos;
  left.scrollDelta = EngineService::mouseScrollDelta();
  left.button = PointerEventData::InputButton::Left;
  eventSystem()->RaycastAll(left, raycastResultCache_);
  left.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
  raycastResultCache_.clear();

  // The buttons share one cursor, so right and middle reuse the left record's raycast and hover
  // target. Their press and drag fields are not copied, which lets the buttons be pressed and
  // dragged independently.
  auto copy = [&](int id, PointerEventData::InputButton button) -> PointerEventData& {
    bool c = false;
    PointerEventData& d = GetPointerData(id, c);
    d.Reset();
    d.position = left.position;
    d.delta = left.delta;
    d.scrollDelta = left.scrollDelta;
    d.pointerCurrentRaycast = left.pointerCurrentRaycast;
    d.pointerEnter = left.pointerEnter;
    d.button = button;
    return d;
  };
  PointerEventData& right = copy(kMouseRightId, PointerEventData::InputButton::Right);
  PointerEventData& middle = copy(kMouseMiddleId, PointerEventData::InputButton::Middle);
  mouseState_.left = {PointerEventData::InputButton::Left, StateForMouseButton(0), &left};
  mouseState_.right = {PointerEventData::InputButton::Right, StateForMouseButton(1), &right};
  mouseState_.middle = {PointerEventData::InputButton::Middle, StateForMouseButton(2), &middle};
  return mouseState_;
}

PointerEventData::FramePressState PointerInputModule::StateForMouseButton(int buttonId) {
  bool pressed = EngineService::GetMouseButtonDown(buttonId);
  bool released = EngineService::GetMouseButtonUp(buttonId);
  // Tested first, because a quick click can go down and up within one frame and would otherwise
  // lose its release.
  if (pressed && released) return PointerEventData::FramePressState::PressedAndReleased;
  if (pressed) return PointerEventData::FramePressState::Pressed;
  if (released) return PointerEventData::FramePressState::Released;
  return PointerEventData::FramePressState::NotChanged;
}

void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
  HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.get());
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
  if (!useDragThreshold) return true;
  // Squared lengths avoid a square root. With threshold 10, a move of (6, 8) gives 36 + 64 = 100,
  // which is just enough.
  return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::ProcessDrag(PointerEventData& pointerEvent) {
  // A pointer that did not move this frame sends no drag events, even in the middle of a drag.
  if (!pointerEvent.IsPointerMoving() || !pointerEvent.pointerDrag.alive()) return;
  if (!pointerEvent.dragging &&
      ShouldStartDrag(pointerEvent.pressPosition, pointerEvent.position, static_cast<float>(eventSystem()->pixelDragThreshold),
                      pointerEvent.useDragThreshold)) {
    ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::BeginDrag);
    // Set after the call, so BeginDrag handlers still see `dragging` as false; the first Drag
    // event follows in the same frame.
    pointerEvent.dragging = true;
  }
  if (pointerEvent.dragging) {
    // When the drag belongs to another object than the press, the pressed one gets its PointerUp
    // while it is still recorded. The press is then forgotten, so no click follows.
    if (pointerEvent.pointerPress() != pointerEvent.pointerDrag.get()) {
      ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::PointerUp);
      pointerEvent.eligibleForClick = false;
      pointerEvent.set_pointerPress(nullptr);
      pointerEvent.rawPointerPress.reset();
    }
    ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::Drag);
  }
}

void PointerInputModule::ClearSelection() {
  BaseEventData& base = GetBaseEventData();
  // Hover is ended before the records are cleared, as the call works on the record being left.
  for (auto& [id, data] : pointerData_) HandlePointerExitAndEnter(*data, nullptr);
  pointerData_.clear();
  if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr, &base);
}

// Compares the select handler found for the object, not the object itself, so the selection stays
// if that handler is already selected. Otherwise it is only cleared; selecting something new is
// left to the caller.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  EventSystem* es = eventSystem();
  if (es != nullptr && selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &pointerEvent);
}

}  // namespace engine
