#include "editing/dialogs/ScrollbarAutoHide.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace melodeck {

void ScrollbarAutoHide::LateUpdate() {
  if (!scrollRect || !scrollRect->content || !scrollRect->verticalScrollbar) return;
  const auto* view = scrollRect->viewport ? scrollRect->viewport.get() : dynamic_cast<const engine::RectTransform*>(&scrollRect->transform());
  if (view == nullptr) return;
  auto* viewport = scrollRect->viewport.get();
  if (!measured_ && viewport != nullptr) {
    shownRightOffset_ = viewport->offsetMax().x;
    measured_ = true;
  }
  engine::GameObject& bar = scrollRect->verticalScrollbar->gameObject();
  // A wider view only shortens wrapped content, so the choice settles at once.
  const bool needed = scrollRect->content->rectSize().y > view->rectSize().y + 0.5f;
  if (bar.activeSelf() == needed) return;
  bar.SetActive(needed);
  if (viewport != nullptr) viewport->set_offsetMax({needed ? shownRightOffset_ : -1.0f, viewport->offsetMax().y});
}

}  // namespace melodeck
