#pragma once

#include <memory>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

namespace melodeck {

// The figure library's row: a scroll view that scrolls only with a chosen pointer button, moves
// only once a drag went far enough sideways, and lets go of a drag when a figure is pulled out.
class ScrollRectWithCustomMouseButton : public engine::ScrollRect {
 public:
  using InputButton = engine::PointerEventData::InputButton;

  ScrollRectWithCustomMouseButton() = default;
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::unique_ptr<engine::Component>(new ScrollRectWithCustomMouseButton(*this));
  }

  InputButton Button = InputButton::Left;
  bool AlsoAllowLeftButton = false;

  [[nodiscard]] bool IsDragging() const { return isDragging; }
  // The next drag event ends the drag and detaches the press from this view.
  void ForceEndDrag() { shouldEndDrag = true; }
  // Squared horizontal pixels a drag must exceed before the view moves.
  void SetMinDragDistanceToDrag(float value) { minDragDistanceToDrag = value; }
  [[nodiscard]] float MinDragDistanceToDrag() const { return minDragDistanceToDrag; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  ScrollRectWithCustomMouseButton(const ScrollRectWithCustomMouseButton& other)
      : engine::ScrollRect(other),
        Button(other.Button),
        AlsoAllowLeftButton(other.AlsoAllowLeftButton),
        minDragDistanceToDrag(other.minDragDistanceToDrag) {}

  [[nodiscard]] bool IsAllowed(InputButton button) const {
    return button == Button || (button == InputButton::Left && AlsoAllowLeftButton);
  }

  float minDragDistanceToDrag = 100;
  bool isDragging = false;
  bool isFreelyDragging = false;
  bool shouldEndDrag = false;
};

}  // namespace melodeck
