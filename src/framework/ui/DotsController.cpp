/*
 * Keeps a row of dot images in step with a page scroller. Start subscribes ChangeDot to the
 * scroller's ScreenChangedEvent; a clicked dot only asks the scroller to move, and the colors
 * follow when that move raises the event.
 */
#include "framework/ui/DotsController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace melodeck {

void DotsController::Start() {
  if (!scrollRectWithSnapping) return;
  const int pages = scrollRectWithSnapping->PageCount();
  if (static_cast<int>(dots.size()) < pages) {
    engine::Debug::LogError("Needs more dots!", this);
  } else {
    // Surplus dots are hidden: with 5 dots and 3 pages, indexes 3 and 4 become inactive.
    for (size_t i = 0; i < dots.size(); ++i) {
      if (dots[i]) dots[i]->gameObject().SetActive(static_cast<int>(i) < pages);
    }
  }
  engine::Ref<DotsController> self(this);
  listener_ = scrollRectWithSnapping->ScreenChangedEvent.AddListener([self](int page) {
    if (self) self->ChangeDot(page);
  });
}

void DotsController::OnDestroy() {
  if (scrollRectWithSnapping && listener_ != 0) scrollRectWithSnapping->ScreenChangedEvent.RemoveListener(listener_);
}

void DotsController::ChangeDot(int page) {
  for (size_t i = 0; i < dots.size(); ++i) {
    if (dots[i]) dots[i]->set_color(static_cast<int>(i) == page ? focusedDotColor : unfocusedDotColor);
  }
}

void DotsController::OnDotClicked(int dotIndex) {
  if (scrollRectWithSnapping) scrollRectWithSnapping->MoveToChild(dotIndex, 0.1f);
}

void DotsController::CollectDots() {
  dots.clear();
  for (auto* image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
    // An image on this object itself, such as a background, must not count as a dot.
    if (&image->gameObject() != &gameObject()) dots.emplace_back(image);
  }
  ChangeDot(0);
}

}  // namespace melodeck
