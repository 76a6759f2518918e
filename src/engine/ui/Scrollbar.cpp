/*
 * Turns a value from 0 to 1 into the position of a handle on a track, and turns drags and track
 * presses back into values. Drags and paging change the value through Set, which clamps it, moves
 * the handle's anchors and then tells the listeners. A press on the handle keeps its grip offset
 * while dragging; a press beside it starts paging, which Update carries on until a release, a drag
 * or arrival ends it.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  Remap(handleRect, map);
}

RectTransform* Scrollbar::container() const {
  RectTransform* h = handleRect.get();
  return h ? h->parentRect() : nullptr;
}

// Snaps only on reading; value_ keeps the raw position. With 5 steps the values lie 1/4 apart, so
// 0.6 becomes round(2.4) / 4 = 0.5. A step count of 1 counts as continuous, which also avoids
// dividing by zero.
float Scrollbar::value() const {
  float v = value_;
  if (numberOfSteps > 1) v = Mathf::Round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  return v;
}

// Clamping comes before the comparison, so pushing past an end is no change and sends nothing.
// Listeners run last and find the handle already moved.
void Scrollbar::Set(float v, bool sendCallback) {
  float next = Mathf::Clamp01(v);
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::set_size(float v) {
  float next = Mathf::Clamp01(v);
  if (size_ == next) return;
  size_ = next;
  UpdateVisuals();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// The handle's length takes size_ of the track, so the value only spreads over the rest. With size
// 0.2 and value 0.25 the movement is 0.2 and the anchors span 0.2 to 0.4, or 0.6 to 0.8 when
// reversed.
void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (h == nullptr) return;
  int a = axis();
  float movement = Mathf::Clamp01(value()) * (1 - size_);
  Vector2 mn = h->anchorMin(), mx = h->anchorMax();
  float lo = reverse() ? 1 - movement - size_ : movement;
  (a == 0 ? mn.x : mn.y) = lo;
  (a == 0 ? mx.x : mx.y) = lo + size_;
  h->set_anchorMin(mn);
  h->set_anchorMax(mx);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
  return isActiveAndEnabled() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  // Cleared before the checks, so that a drag stops paging even if it is then refused.
  pressedOnTrack_ = false;
  if (!MayDrag(eventData) || container() == nullptr) return;
  offset_ = Vector2::zero();
  RectTransform* h = handleRect.get();
  if (RectTransformUtility::RectangleContainsScreenPoint(*h, eventData.pressPosition, eventData.enterEventCamera())) {
    if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, eventData.pressPosition, eventData.pressEventCamera()))
      offset_ = *local - h->rectCenter();
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!MayDrag(eventData) || container() == nullptr) return;
  UpdateDrag(eventData);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* c = container();
  RectTransform* h = handleRect.get();
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, eventData.position, eventData.pressEventCamera());
  if (!local) return;
  Vector2 handleCenter = *local - offset_ - c->rectMin();
  // Taking sizeDelta off leaves the part of the handle spanned by its anchors. On a track 200 long
  // with size 0.2, that is 40; a pointer at 100 puts the corner at 80, and 80 of the remaining 160
  // gives 0.5.
  Vector2 handleCorner = handleCenter - (h->rectSize() - h->sizeDelta()) * 0.5f;
  int a = axis();
  float parentSize = a == 0 ? c->rectSize().x : c->rectSize().y;
  float remaining = parentSize * (1 - size_);
  // A handle that fills the track has nowhere to go, and the divisions below need a positive
  // length.
  if (remaining <= 0) return;
  switch (direction) {
    case Direction::LeftToRight: set_value(handleCorner.x / remaining); break;
    case Direction::RightToLeft: set_value(1 - handleCorner.x / remaining); break;
    case Direction::BottomToTop: set_value(handleCorner.y / remaining); break;
    case Direction::TopToBottom: set_value(1 - handleCorner.y / remaining); break;
  }
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  Selectable::OnPointerDown(eventData);
  RectTransform* h = handleRect.get();
  pressedOnTrack_ = h != nullptr && !RectTransformUtility::RectangleContainsScreenPoint(*h, eventData.position, eventData.enterEventCamera());
  trackPressPosition_ = eventData.position;
}

void Scrollbar::OnPointerUp(PointerEventData& eventData) {
  pressedOnTrack_ = false;
  Selectable::OnPointerUp(eventData);
}

void Scrollbar::Update() {
  // A press on the track pages towards it each frame until the handle reaches the pointer.
  if (!pressedOnTrack_) return;
  RectTransform* h = handleRect.get();
  if (h == nullptr || RectTransformUtility::RectangleContainsScreenPoint(*h, trackPressPosition_, nullptr)) {
    pressedOnTrack_ = false;
    return;
  }
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, trackPressPosition_, nullptr);
  if (!local) return;
  float along = axis() == 0 ? local->x - h->rectCenter().x : local->y - h->rectCenter().y;
  // A positive distance means a higher value only when the direction is not reversed.
  float sign = (along > 0) != reverse() ? 1.0f : -1.0f;
  // One page is the handle's size in value units. With size 0.2 the handle moves 0.2 * 0.8 = 0.16
  // of the track, less than its own length.
  set_value(value_ + sign * size_);
  if (value_ <= 0 || value_ >= 1) pressedOnTrack_ = false;
}

}  // namespace engine
