/*
 * On each LateUpdate, sets the layout element's height to the content's preferred height plus
 * extra, capped at maximum: with the defaults, 300 gives 302 and 399 gives 400.
 */
#include "editing/dialogs/FitToContentHeight.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

void FitToContentHeight::LateUpdate() {
  if (!content || !element) return;
  const float wanted = std::min(maximum, engine::LayoutUtility::GetPreferredHeight(*content) + extra);
  // Minimum and preferred height are set together, and only on a change, so a settled layout is
  // not written to every frame.
  if (element->preferredHeightValue != wanted) element->minHeightValue = element->preferredHeightValue = wanted;
}

}  // namespace melodeck
