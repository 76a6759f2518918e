/*
 * Resolves one size for a rectangle out of possibly several layout elements on the same object.
 * The elements report what they last calculated, so for groups the input step of that axis must
 * have run before.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <functional>

#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {
// If priority 0 elements report 40 and 60 and a priority 1 element reports -1, the result is 60;
// if the latter reports 10, the result is 10.
float Layout(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& get, float fallback) {
  float value = fallback;
  int maxPriority = -0x7fffffff;
  for (const auto& c : rect.gameObject().components()) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (element == nullptr) continue;
    int priority = element->layoutPriority();
    if (priority < maxPriority) continue;
    float v = get(*element);
    // Checked before the priority is raised, so an unset value does not block elements of lower
    // priority.
    if (v < 0) continue;
    if (priority > maxPriority) {
      value = v;
      maxPriority = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Layout(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : Layout(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

// The preferred size is kept at or above the minimum: minimum 80 and preferred 50 give 80.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  if (axis == 0) {
    return std::max(Layout(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0),
                    Layout(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
  }
  return std::max(Layout(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0),
                  Layout(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Layout(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : Layout(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine
