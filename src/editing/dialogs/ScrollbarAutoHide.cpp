/*
 * Compares the content's height with the view's in LateUpdate and switches the vertical scrollbar
 * when the answer changes. The viewport's right edge moves with the bar, and that edge then sets
 * the header's right padding.
 */
#include "editing/dialogs/ScrollbarAutoHide.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace melodeck {

void ScrollbarAutoHide::LateUpdate() {
  if (!scrollRect || !scrollRect->content || !scrollRect->verticalScrollbar) return;
  const auto* view = scrollRect->viewport ? scrollRect->viewport.get() : dynamic_cast<const engine::RectTransform*>(&scrollRect->transform());
  if (view == nullptr) return;
  auto* viewport = scrollRect->viewport.get();
  // Measured once, before the code below can first move the edge, so that showing the bar again
  // restores the viewport's original offset.
  if (!measured_ && viewport != nullptr) {
    shownRightOffset_ = viewport->offsetMax().x;
    measured_ = true;
  }
  engine::GameObject& bar = scrollRect->verticalScrollbar->gameObject();
  // A wider view only shortens wrapped content, so the choice settles at once.
  const bool needed = scrollRect->content->rectSize().y > view->rectSize().y + 0.5f;
  if (bar.activeSelf() != needed) {
    bar.SetActive(needed);
    if (viewport != nullptr) viewport->set_offsetMax({needed ? shownRightOffset_ : -1.0f, viewport->offsetMax().y});
  }
  if (viewport != nullptr) AlignHeader(viewport->offsetMax().x);
}

void ScrollbarAutoHide::AlignHeader(float viewRightOffset) {
  if (!alignedHeader) return;
  // A view offset of -14 with an inset of 12 gives a padding of 26. The layout is rebuilt only
  // when this number changes, not in every frame.
  const int right = static_cast<int>(std::lround(-viewRightOffset)) + alignedHeaderInset;
  if (alignedHeader->padding.right == right) return;
  alignedHeader->padding.right = right;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&alignedHeader->transform())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace melodeck
