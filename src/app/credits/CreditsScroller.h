#pragma once

#include <memory>

#include "engine/ui/ScrollRect.h"
#include "framework/CallbackList.h"

namespace melodeck {

// The credits' scroll view: tells its owner when a drag begins and ends.
class CreditsScroller : public engine::ScrollRect {
 public:
  CreditsScroller() = default;
  // A copy starts without listeners.
  CreditsScroller(const CreditsScroller& other) : engine::ScrollRect(other) {}
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<CreditsScroller>(*this); }

  void OnBeginDrag(engine::PointerEventData& eventData) override {
    engine::ScrollRect::OnBeginDrag(eventData);
    OnBeginDragAction.Invoke();
  }
  void OnEndDrag(engine::PointerEventData& eventData) override {
    engine::ScrollRect::OnEndDrag(eventData);
    OnEndDragAction.Invoke();
  }

  CallbackList<> OnBeginDragAction;
  CallbackList<> OnEndDragAction;
};

}  // namespace melodeck
