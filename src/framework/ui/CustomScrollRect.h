#pragma once

#include "engine/ui/ScrollRect.h"

namespace melodeck {

// A scroll view whose wheel turns the way the view scrolls: a view that scrolls on one axis
// only negates the other axis's wheel delta before the toolkit handles it.
class CustomScrollRect : public engine::ScrollRect {
 public:
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<CustomScrollRect>(*this); }
  void OnScroll(engine::PointerEventData& eventData) override;
};

}  // namespace melodeck
