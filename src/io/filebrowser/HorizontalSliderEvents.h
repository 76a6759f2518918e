#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

// On the list's horizontal scroll bar: while the bar shows, the list's visible area and its
// background make room for it.
class HorizontalSliderEvents : public engine::Component {
 public:
  HorizontalSliderEvents() { receivesUpdates_ = false; }

  engine::Vector2 enabledSize;
  engine::Vector2 disabledSize;
  engine::Vector2 enabledPosition;
  engine::Vector2 disabledPosition;
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::RectTransform> background;

  void OnEnable() override { Apply(enabledSize, enabledPosition); }
  void OnDisable() override { Apply(disabledSize, disabledPosition); }

 private:
  void Apply(engine::Vector2 size, engine::Vector2 position) {
    for (engine::RectTransform* rect : {viewport.get(), background.get()}) {
      if (rect == nullptr) continue;
      rect->set_sizeDelta(size);
      rect->set_anchoredPosition(position);
    }
  }
};

}  // namespace melodeck
