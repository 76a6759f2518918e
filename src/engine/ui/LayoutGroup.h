/*
 * Holds what layout groups share: padding, alignment, the list of arranged children and the size
 * totals for both axes. A derived group fills the totals through SetLayoutInputForAxis during the
 * input steps, and the public getters then return them unchanged. In the control steps it reads
 * the child list and places children with SetChildAlongAxis.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Base of the layout groups: places the active children that do not ignore layout inside the
// padding, aligned by `childAlignment`, and reports the sizes it needs (priority 0).
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  LayoutGroup() { receivesUpdates_ = false; }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // An override must call this one first, or the child list stays as the previous pass left it.
  void CalculateLayoutInputHorizontal() override;
  [[nodiscard]] float minWidth() const override { return totalMin_[0]; }
  [[nodiscard]] float preferredWidth() const override { return totalPreferred_[0]; }
  [[nodiscard]] float flexibleWidth() const override { return totalFlexible_[0]; }
  [[nodiscard]] float minHeight() const override { return totalMin_[1]; }
  [[nodiscard]] float preferredHeight() const override { return totalPreferred_[1]; }
  [[nodiscard]] float flexibleHeight() const override { return totalFlexible_[1]; }

 protected:
  // The cast is to a reference, so it throws std::bad_cast on an object with a plain Transform.
  [[nodiscard]] RectTransform& rectTransform() const;
  [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  [[nodiscard]] float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  [[nodiscard]] float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  [[nodiscard]] float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // 0, 0.5 or 1 along the axis (for the vertical axis 0 is the top).
  [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
  // Measured from the left or top edge, with the leading padding included.
  [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  // `pos` is an inset from the parent's left or top edge, so vertical positions grow downwards.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

 private:
  // Not owned; the pointers are good only until a child is destroyed, so read them within the pass
  // that gathered them.
  std::vector<RectTransform*> rectChildren_;
  // In these arrays index 0 is horizontal and 1 is vertical.
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
