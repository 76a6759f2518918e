/*
 * Collects the children a layout group arranges and turns padding and alignment into positions.
 * The horizontal input step rebuilds the child list, and later steps on both axes read that same
 * list, so it has to run first. The totals stored per axis are what the group reports to its own
 * parent's layout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform&>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    auto* rect = dynamic_cast<RectTransform*>(&t.GetChild(i));
    if (rect == nullptr || !rect->gameObject().activeInHierarchy()) continue;
    bool ignored = false;
    // One active, enabled component that asks to be ignored is enough to drop the child, whatever
    // the others say.
    for (const auto& c : rect->gameObject().components()) {
      auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c.get());
      if (ignorer != nullptr && c->isActiveAndEnabled() && ignorer->ignoreLayout()) ignored = true;
    }
    if (!ignored) rectChildren_.push_back(rect);
  }
}

// Anchors count row by row in threes: value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so
// 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// With width 200, left and right padding 10 and content 100, the surplus is 80, so centred content
// starts at 10 + 40 = 50. Content that is too large makes the surplus negative and moves a centred
// start before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  Vector2 size = rectTransform().rectSize();
  float available = axis == 0 ? size.x : size.y;
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
  SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
