/*
 * Adjusts the wheel delta of one-axis views before the base class scrolls; working on a copy
 * leaves the caller's event unchanged.
 */
#include "framework/ui/CustomScrollRect.h"

#include "engine/ui/PointerEventData.h"

namespace melodeck {

void CustomScrollRect::OnScroll(engine::PointerEventData& eventData) {
  if (!isActiveAndEnabled()) return;
  engine::PointerEventData corrected = eventData;
  if (vertical && !horizontal) corrected.scrollDelta.x = -corrected.scrollDelta.x;
  if (horizontal && !vertical) corrected.scrollDelta.y = -corrected.scrollDelta.y;
  ScrollRect::OnScroll(corrected);
}

}  // namespace melodeck
