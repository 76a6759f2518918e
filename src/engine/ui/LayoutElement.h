/*
 * Supplies layout sizes from plain fields: the getters return what was last assigned, with no
 * calculation in between.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"

namespace engine {

// Overrides the layout sizes of its object (priority 1); negative values leave a size unset.
class LayoutElement : public Clonable<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
 public:
  LayoutElement() { receivesUpdates_ = false; }

  // Counts only while this component is active and enabled; LayoutGroup then leaves the object out
  // of its child list.
  bool ignoreLayoutValue = false;
  // Zero is a real size, unlike -1, which LayoutUtility skips in favour of another element's
  // value.
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  // LayoutUtility takes the highest priority that has a non-negative value; between equal
  // priorities the larger value wins.
  int priority = 1;

  [[nodiscard]] bool ignoreLayout() const override { return ignoreLayoutValue; }
  [[nodiscard]] float minWidth() const override { return minWidthValue; }
  [[nodiscard]] float minHeight() const override { return minHeightValue; }
  [[nodiscard]] float preferredWidth() const override { return preferredWidthValue; }
  [[nodiscard]] float preferredHeight() const override { return preferredHeightValue; }
  [[nodiscard]] float flexibleWidth() const override { return flexibleWidthValue; }
  [[nodiscard]] float flexibleHeight() const override { return flexibleHeightValue; }
  [[nodiscard]] int layoutPriority() const override { return priority; }
};

}  // namespace engine
