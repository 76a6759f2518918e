/*
 * Moves a content rectangle within a view rectangle by drag, wheel, scrollbar or code, and reports
 * the outcome. The input handlers place the content and set the shared velocity_, dragging_ and
 * scrolling_ state; LateUpdate then applies elastic return and inertia, and updates scrollbars and
 * listeners if something changed. Decisions rest on viewBounds_ and contentBounds_, both in the
 * view's local space, which UpdateBounds must refresh before CalculateOffset reads them.
 * Scrollbars are bound in both directions while the component is enabled.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EngineService.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards `target`, as a scroll view's elastic return.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps omega finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the step went past the target from either side. The value then stops on the target
  // and the velocity becomes zero; deltaTime must not be zero here, which LateUpdate ensures.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  return output;
}
}  // namespace

// Copies the settings only. Velocity, drag state, scrollbar bindings and the last reported bounds
// belong to the running instance and are not taken over.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      horizontalScrollbar(other.horizontalScrollbar),
      verticalScrollbar(other.verticalScrollbar) {}

// The copy constructor took these references as they stood, so they are passed through the clone
// map here.
void ScrollRect::OnCloned(const CloneMap& map) {
  Remap(content, map);
  Remap(viewport, map);
  Remap(horizontalScrollbar, map);
  Remap(verticalScrollbar, map);
}

RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return *v;
  return dynamic_cast<RectTransform&>(transform());
}

void ScrollRect::BindScrollbars() {
  // Dropping earlier bindings first keeps a repeated call from adding a second listener.
  UnbindScrollbars();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    // Remembers which scrollbar holds the listener, so it can be removed even if the public field
    // is changed later.
    boundH_ = h;
    hListener_ = h->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 0); });
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    boundV_ = v;
    vListener_ = v->onValueChanged.AddListener([this](float value) { SetNormalizedPosition(value, 1); });
  }
}

// The listeners capture this, so they have to be removed while this object still exists.
void ScrollRect::UnbindScrollbars() {
  if (Scrollbar* h = boundH_.get()) h->onValueChanged.RemoveListener(hListener_);
  if (Scrollbar* v = boundV_.get()) v->onValueChanged.RemoveListener(vListener_);
  boundH_.reset();
  boundV_.reset();
}

void ScrollRect::OnEnable() { BindScrollbars(); }

void ScrollRect::OnDisable() {
  UnbindScrollbars();
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2::zero();
}

ScrollRect::Box ScrollRect::GetContentBounds() const {
  RectTransform* c = content.get();
  if (c == nullptr) return {};
  RectTransform& view = viewRect();
  auto corners = c->GetWorldCorners();
  // The inverted start values make the first corner set both limits. Taking all four corners gives
  // an upright box in view space even for a rotated content.
  Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& w : corners) {
    Vector3 p = view.InverseTransformPoint(w);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

void ScrollRect::UpdateBounds() const {
  RectTransform& view = viewRect();
  viewBounds_ = {view.rectMin(), view.rectMax()};
  contentBounds_ = GetContentBounds();
  RectTransform* c = content.get();
  if (c == nullptr) return;
  // A content smaller than the view counts as the view's size, placed by its pivot.
  Vector2 size = contentBounds_.size(), center = contentBounds_.center();
  Vector2 pivot = c->pivot();
  Vector2 excess = viewBounds_.size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (At(excess, axis) > 0) {
      // Grows the box away from the pivot. In a view 100 wide, content from 0 to 60 with pivot 0
      // has excess 40, so its centre goes from 30 to 50 and the box becomes 0 to 100.
      At(center, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(viewBounds_.size(), axis);
    }
  }
  contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that would bring the content back to the view's edges after it moved by
// delta, or zero if no gap opens. If the content's left side ends up 5 to the right of the view's
// left side, the x offset is -5. Locked axes stay zero, and the 0.001 margin ignores rounding
// noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min, max = contentBounds_.max;
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    float maxOffset = viewBounds_.max.x - max.x;
    float minOffset = viewBounds_.min.x - min.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    float maxOffset = viewBounds_.max.y - max.y;
    float minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// Resistance grows with the stretch, and the result stays below viewSize. A stretch of 100 in a
// view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Pressing down stops a content that is still gliding, before any drag begins.
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera());
  // OnDrag measures from this cursor point and content position, so both are taken together at the
  // start.
  pointerStartLocalCursor_ = local.value_or(Vector2::zero());
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera());
  if (!local) return;
  UpdateBounds();
  // Working from the drag's start rather than the last event keeps the rubber resistance from
  // building up over events.
  Vector2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already pulled the position back to the edge; this lets it out again by the
    // damped amount, on the side opposite to the offset's sign.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  // Wheel up is positive; moving the content down shows what lies above.
  delta.y *= -1;
  if (vertical && !horizontal) {
    // With one free axis, the stronger of the two wheel directions drives it, so a sideways wheel
    // can scroll a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (eventData.IsScrolling()) scrolling_ = true;
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Only clamped movement is corrected at once; an elastic content may pass the edge and is drawn
  // back in LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

// The single place where drag, wheel and inertia write the position. A locked axis keeps its
// current value, and the bounds are refreshed after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (!(position == current)) {
    c->set_anchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  UpdateBounds();
  float deltaTime = EngineService::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (deltaTime > 0.0f) {
    // Elastic return and inertia wait until the drag is released, so they do not fight the
    // pointer.
    if (!dragging_ && (!(offset == Vector2::zero()) || !(velocity_ == Vector2::zero()))) {
      Vector2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
          float speed = At(velocity_, axis);
          // A wheel step in this frame triples the smoothing time, which softens the pull against
          // continued scrolling.
          float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
          At(position, axis) = SmoothDamp(At(c->anchoredPosition(), axis), At(c->anchoredPosition(), axis) + At(offset, axis), speed,
                                          smoothTime, deltaTime);
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, axis) = speed;
        } else if (inertia) {
          // The rate is the share of speed left after one second, whatever the frame rate: at
          // 0.25, half a second leaves 0.5. Speeds below 1 are cut to zero so that the glide ends.
          At(velocity_, axis) *= std::pow(decelerationRate, deltaTime);
          if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
          At(position, axis) += At(velocity_, axis) * deltaTime;
        } else {
          At(velocity_, axis) = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        offset = CalculateOffset(position - c->anchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      // Must run before prevPosition_ is updated below. Blending the drag speed over several
      // frames gives the release a steadier velocity than the last frame alone.
      Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / deltaTime;
      velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10);
    }
  }
  // Skips the scrollbars and listeners while nothing moved; until hasPrev_ is set, the first pass
  // reports regardless.
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || !(c->anchoredPosition() == prevPosition_)) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
  }
  // Cleared at the end, so the flag covers just the wheel events since the previous update.
  scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* h = horizontalScrollbar.get()) {
    // The handle shows the visible share and shrinks with overshoot: a view of 200 over content of
    // 800 gives 0.25, and 0.125 when pulled 100 past the edge.
    float size = contentBounds_.size().x > 0 ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / contentBounds_.size().x) : 1;
    h->set_size(size);
    // Setting the value without notifying avoids a loop back through the bound listener into
    // SetNormalizedPosition.
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    float size = contentBounds_.size().y > 0 ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / contentBounds_.size().y) : 1;
    v->set_size(size);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  // With nothing hidden the division below would be by zero or negative, so the result is just one
  // end or the other.
  if (contentBounds_.size().x <= viewBounds_.size().x || Mathf::Approximately(contentBounds_.size().x, viewBounds_.size().x))
    return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
  // With a view from 0 to 200 and content from -150 to 650, this is 150 / 600 = 0.25.
  return (viewBounds_.min.x - contentBounds_.min.x) / (contentBounds_.size().x - viewBounds_.size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  if (contentBounds_.size().y <= viewBounds_.size().y || Mathf::Approximately(contentBounds_.size().y, viewBounds_.size().y))
    return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
  return (viewBounds_.min.y - contentBounds_.min.y) / (contentBounds_.size().y - viewBounds_.size().y);
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// The inverse of the normalized getters: for value 0.25 and 600 hidden, the content's lower edge
// goes 150 below the view's.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  float contentMinPosition = At(viewBounds_.min, axis) - value * hidden;
  Vector3 local = c->localPosition();
  float current = axis == 0 ? local.x : local.y;
  float next = current + contentMinPosition - At(contentBounds_.min, axis);
  if (std::fabs(current - next) > 0.01f) {
    (axis == 0 ? local.x : local.y) = next;
    // Writes the local position; RectTransform derives the anchored position from it in
    // OnTransformChanged.
    c->set_localPosition(local);
    // Ends any glide on this axis, which would otherwise carry the content away from the requested
    // place.
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace engine
