/*
 * Links a scroll view with up to two sliders in both directions. Awake connects slider values to
 * the view's normalized position and the view's changes back to the sliders, and OnDestroy removes
 * those listeners. LateUpdate compares content and viewport sizes again each time it runs, so
 * sliders appear or vanish as the sizes change.
 */
#include "framework/ui/ScrollRectSliderExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

void ScrollRectSliderExtension::Awake() {
  if (!scrollRect) scrollRect = gameObject().GetComponent<engine::ScrollRect>();
  if (!scrollRect) return;
  engine::Ref<engine::ScrollRect> view = scrollRect;
  engine::Ref<engine::Slider> v = VerticalSlider, h = HorizontalSlider;
  if (v) verticalListener_ = v->onValueChanged.AddListener([view](float value) {
    if (view) view->set_verticalNormalizedPosition(value);
  });
  if (h) horizontalListener_ = h->onValueChanged.AddListener([view](float value) {
    if (view) view->set_horizontalNormalizedPosition(value);
  });
  scrollListener_ = scrollRect->onValueChanged.AddListener([v, h](engine::Vector2 position) {
    // Setting the value without notifying keeps the slider from writing the position back to the
    // view that just reported it.
    if (v) v->SetValueWithoutNotify(position.y);
    if (h) h->SetValueWithoutNotify(position.x);
  });
}

void ScrollRectSliderExtension::OnDestroy() {
  // An id of 0 means Awake added no listener here.
  if (VerticalSlider && verticalListener_ != 0) VerticalSlider->onValueChanged.RemoveListener(verticalListener_);
  if (HorizontalSlider && horizontalListener_ != 0) HorizontalSlider->onValueChanged.RemoveListener(horizontalListener_);
  if (scrollRect && scrollListener_ != 0) scrollRect->onValueChanged.RemoveListener(scrollListener_);
}

void ScrollRectSliderExtension::LateUpdate() {
  if (!scrollRect || !scrollRect->content) return;
  engine::RectTransform* viewport = scrollRect->viewport.get();
  if (viewport == nullptr) viewport = dynamic_cast<engine::RectTransform*>(&scrollRect->transform());
  if (viewport == nullptr) return;
  const engine::Vector2 view = viewport->rectSize();
  const engine::Vector2 content = scrollRect->content->rectSize();
  // The 0.01 margin absorbs rounding: for a view of 100, content of 100.005 hides the slider and
  // 100.02 shows it.
  if (VerticalSlider) VerticalSlider->gameObject().SetActive(!(view.y > content.y - 0.01f));
  if (HorizontalSlider) HorizontalSlider->gameObject().SetActive(!(view.x > content.x - 0.01f));
}

}  // namespace melodeck
