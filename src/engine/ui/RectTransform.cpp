/*
 * Keeps two descriptions of a rectangle's place in step: the anchored values and the local
 * position of the Transform base. Setters change the anchored values and call Apply, which writes
 * the local position and walks down the child rectangles. Changes from the Transform side arrive
 * in OnTransformChanged, which works the anchored position back out. Sizes are not stored but
 * computed on request up the chain of parent rectangles.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Graphic.h"

namespace engine {

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_) {}

std::unique_ptr<Component> RectTransform::Clone() const {
  // The copy constructor is protected, so std::make_unique could not call it.
  return std::unique_ptr<Component>(new RectTransform(*this));
}

RectTransform* RectTransform::parentRect() const { return parent() ? dynamic_cast<RectTransform*>(parent()) : nullptr; }

// Recurses through the parent rectangles. With a parent 400 wide, anchors at 0.25 and 0.75 and a
// sizeDelta of -20, the width is 400 * 0.5 - 20 = 180. Without a parent rectangle the size is
// sizeDelta alone.
Vector2 RectTransform::rectSize() const {
  Vector2 size = sizeDelta_;
  if (RectTransform* p = parentRect()) size += Vector2::Scale(p->rectSize(), anchorMax_ - anchorMin_);
  return size;
}

// The pivot is the local origin, so a width of 100 with pivot 0.5 starts at -50.
Vector2 RectTransform::rectMin() const { return -Vector2::Scale(pivot_, rectSize()); }

bool RectTransform::RectContains(Vector2 local) const {
  Vector2 min = rectMin();
  Vector2 max = min + rectSize();
  return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Vector2 min = rectMin();
  Vector2 max = min + rectSize();
  return {Vector3(min.x, min.y, 0), Vector3(min.x, max.y, 0), Vector3(max.x, max.y, 0), Vector3(max.x, min.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  for (auto& c : corners) c = TransformPoint(c);
  return corners;
}

// The pivot picks the point between the two anchors. For a parent spanning -200 to 200, anchors
// 0.25 and 0.75 and pivot 0 give -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (p == nullptr) return Vector2::zero();
  Vector2 parentSize = p->rectSize();
  Vector2 parentMin = p->rectMin();
  Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parentMin + Vector2::Scale(parentSize, anchor);
}

void RectTransform::Apply() {
  Vector2 xy = AnchorReference() + anchoredPosition_;
  Vector3 local = localPosition();
  if (!(Vector2(local.x, local.y) == xy)) {
    // Stops OnTransformChanged from deriving anchoredPosition_ again from the position written
    // here.
    applying_ = true;
    set_localPosition({xy.x, xy.y, local.z});
    applying_ = false;
  }
  // Runs even if this position did not change, because a new size or pivot moves the children's
  // anchor references.
  ApplyChildren();
}

void RectTransform::ApplyChildren() {
  for (int i = 0; i < childCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i))) child->Apply();
  }
}

void RectTransform::SyncTree() { Apply(); }

void RectTransform::OnTransformChanged() {
  if (applying_) return;
  Vector3 local = localPosition();
  // The inverse of the sum in Apply, so a later Apply yields the same local position.
  anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::OnParentChanged() {
  OnTransformChanged();
  // Graphics below may now belong to another canvas.
  for (auto* g : gameObject().GetComponentsInChildren<Graphic>(true)) g->OnCanvasHierarchyChanged();
}

void RectTransform::set_anchorMin(Vector2 v) {
  if (v.x == anchorMin_.x && v.y == anchorMin_.y) return;
  anchorMin_ = v;
  Apply();
}

void RectTransform::set_anchorMax(Vector2 v) {
  if (v.x == anchorMax_.x && v.y == anchorMax_.y) return;
  anchorMax_ = v;
  Apply();
}

// The anchored position and sizeDelta stay as they are, so the rectangle itself shifts around the
// new pivot.
void RectTransform::set_pivot(Vector2 v) {
  if (v.x == pivot_.x && v.y == pivot_.y) return;
  pivot_ = v;
  Apply();
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::set_sizeDelta(Vector2 v) {
  if (v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
  sizeDelta_ = v;
  Apply();
}

// Moves the lower-left corner and leaves offsetMax alone. With size 100, pivot 0.5 and position 0,
// changing offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax stays 50.
void RectTransform::set_offsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  Apply();
}

void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  float parentSize = 0.0f;
  if (RectTransform* p = parentRect()) parentSize = Get(p->rectSize(), a);
  // Takes off the part of the size that the anchors' span already supplies.
  Set(delta, a, size - parentSize * (Get(anchorMax_, a) - Get(anchorMin_, a)));
  set_sizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchorValue = end ? 1.0f : 0.0f;
  // Both anchors meet on the edge, so the span is zero and sizeDelta is the full size.
  Set(anchorMin_, axis, anchorValue);
  Set(anchorMax_, axis, anchorValue);
  Set(sizeDelta_, axis, size);
  float p = Get(pivot_, axis);
  // For the right edge, inset 10, size 100 and pivot 0.5 give -10 - 50 = -60, which puts the right
  // side 10 inside the parent.
  Set(anchoredPosition_, axis, end ? -inset - size * (1.0f - p) : inset + size * p);
  Apply();
}

}  // namespace engine
