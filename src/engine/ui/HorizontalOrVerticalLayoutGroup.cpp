/*
 * Measures a group's children along one axis, then places them along it. The same two methods
 * serve rows and columns: on the stacking axis child sizes add up, on the other axis the largest
 * child decides. CalcAlongAxis stores the totals through SetLayoutInputForAxis, and
 * SetChildrenAlongAxis reads them back on the stacking axis, so measuring must come first for that
 * axis. Both passes take child sizes from GetChildSizes, which keeps them in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
  if (!controlSize) {
    min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises a flexible size of 0 to 1 so the child's slot takes a share of the surplus; a larger
  // value such as 3 stays.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True on the axis across the stacking: a column (isVertical) with axis 0, or a row with axis 1.
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds spacing after every child, so one is taken off: three children of 10 with
  // spacing 5 give 45, then 40. An empty group has none to remove.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  Vector2 rectSize = rectTransform().rectSize();
  float size = axis == 0 ? rectSize.x : rectSize.y;
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = rectChildren();
  if (alongOtherAxis) {
    float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // With 180 inside the padding, minimum 20 and preferred 50, an inflexible child gets 50 and
      // a flexible one 180.
      float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        // The child keeps its own size and is shifted within the slot: slot 100, own size 60 and
        // alignment 0.5 move it by 20.
        SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    } else if (GetTotalFlexibleSize(axis) > 0) {
      // A surplus of 60 over a flexible total of 3 gives 20 per unit, so a child with flexible 2
      // grows by 40.
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    // Totals of 100 and 200 in a size of 150 give 0.5, putting each child halfway between minimum
    // and preferred. Equal totals would divide by zero, hence the check.
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  }
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
    }
    pos += childSize + spacing;
  }
}

}  // namespace engine
