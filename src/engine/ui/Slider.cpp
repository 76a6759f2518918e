/*
 * Holds a number between two bounds and shows it by the anchors of a fill and a handle. Presses
 * and drags are turned into a fraction of the track and arrow moves into steps; both end in Set,
 * which clamps, redraws and notifies. A press must come before its drags, because it decides the
 * grip offset they subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  Remap(fillRect, map);
  Remap(handleRect, map);
}

float Slider::ClampValue(float v) const {
  // Sorting the bounds lets a minimum above the maximum work: 10 and 0 still clamp to the range 0
  // to 10.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? Mathf::Round(c) : c;
}

// Rounds again on reading because wholeNumbers is a public field and can be switched on after a
// fraction was stored.
float Slider::value() const { return wholeNumbers ? Mathf::Round(value_) : value_; }

void Slider::set_minValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Needed even when Set finds the value unchanged: raising the minimum from 0 to 5 with value 5
  // and maximum 10 moves the handle from the middle to the start.
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal bounds leave no range to divide by, so the slider counts as being at its start.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Set(float v, bool sendCallback) {
  float next = ClampValue(v);
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(next);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into range without notifying. Set returns early if nothing changed,
  // hence the separate redraw.
  Set(value_, false);
  UpdateVisuals();
}

// Changes the anchors along the slider's axis only and keeps the others. At 0.3 the fill spans 0
// to 0.3 with the handle at 0.3; reversed, it spans 0.7 to 1 with the handle at 0.7.
void Slider::UpdateVisuals() {
  int a = axis();
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
    if (reverse()) {
      (a == 0 ? mn.x : mn.y) = 1 - n;
      (a == 0 ? mx.x : mx.y) = 1;
    } else {
      (a == 0 ? mn.x : mn.y) = 0;
      (a == 0 ? mx.x : mx.y) = n;
    }
    fill->set_anchorMin(mn);
    fill->set_anchorMax(mx);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
    float at = reverse() ? 1 - n : n;
    (a == 0 ? mn.x : mn.y) = at;
    (a == 0 ? mx.x : mx.y) = at;
    handle->set_anchorMin(mn);
    handle->set_anchorMax(mx);
  }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
  return isActiveAndEnabled() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

// Measures along the handle's parent, or the fill's parent if there is no handle track. With a
// length of 200 and no offset, a pointer 50 from the lower edge gives 0.25, or 0.75 when reversed.
void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* clickRect = nullptr;
  if (RectTransform* h = handleRect.get()) clickRect = h->parentRect();
  if (clickRect == nullptr) {
    if (RectTransform* f = fillRect.get()) clickRect = f->parentRect();
  }
  if (clickRect == nullptr) return;
  int a = axis();
  Vector2 size = clickRect->rectSize();
  float length = a == 0 ? size.x : size.y;
  if (length <= 0) return;
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position, eventData.pressEventCamera());
  if (!local) return;
  Vector2 p = *local - clickRect->rectMin() - offset_;
  float v = Mathf::Clamp01((a == 0 ? p.x : p.y) / length);
  set_normalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  Selectable::OnPointerDown(eventData);
  // Reset on each press, so that a grip from an earlier drag does not shift a jump to a pressed
  // point.
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect.get();
  if (handle != nullptr && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.enterEventCamera())) {
    // Grabbing the handle keeps it where it was grabbed.
    if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, eventData.pressEventCamera()))
      offset_ = *local - handle->rectCenter();
  } else {
    UpdateDrag(eventData);
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  UpdateDrag(eventData);
}

// A move changes the value only along the slider's own axis and only when no neighbour lies that
// way; otherwise it navigates.
void Slider::OnMove(AxisEventData& eventData) {
  if (!isActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(eventData);
    return;
  }
  int a = axis();
  // The sign keeps the handle moving the way of the key. Right to left at 0.5 with a step of -0.1,
  // Right gives 0.4, which is drawn at 0.6.
  float step = stepSize() * (reverse() ? -1.0f : 1.0f);
  switch (eventData.moveDir) {
    case MoveDirection::Left:
      if (a == 0 && FindSelectableOnLeft() == nullptr) set_value(value() - step);
      else Selectable::OnMove(eventData);
      break;
    case MoveDirection::Right:
      if (a == 0 && FindSelectableOnRight() == nullptr) set_value(value() + step);
      else Selectable::OnMove(eventData);
      break;
    case MoveDirection::Up:
      if (a == 1 && FindSelectableOnUp() == nullptr) set_value(value() + step);
      else Selectable::OnMove(eventData);
      break;
    case MoveDirection::Down:
      if (a == 1 && FindSelectableOnDown() == nullptr) set_value(value() - step);
      else Selectable::OnMove(eventData);
      break;
    case MoveDirection::None: break;
  }
}

}  // namespace engine

namespace engine {

// Runs during the press, after the input module has switched the threshold on, so the handle
// follows the smallest movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
