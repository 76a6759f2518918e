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
  const bool needed = scrollRect->content->rectSize().y > view->rectSize().y + 0.5f;
  engine::GameObject& bar = scrollRect->verticalScrollbar->gameObject();
  if (bar.activeSelf() != needed) bar.SetActive(needed);
}

}  // namespace melodeck
