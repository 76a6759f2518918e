#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace melodeck {

// A horizontal scroll view that always comes to rest on one of its pages (its content's
// children): a drag ending on its start page snaps by swipe speed, any other to the nearest.
class ScrollRect_WithHorizontalSnapping : public engine::ScrollRect {
 public:
  static constexpr float minSpeedForSnap = 100.0f;  // pixels per second

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<ScrollRect_WithHorizontalSnapping>(*this);
  }

  engine::UIEvent<int> ScreenChangedEvent;

  [[nodiscard]] int PageCount() const;
  // The page nearest the horizontal position (halves to the even page).
  [[nodiscard]] int CurrentPage() const;
  // Moves to page `targetChildIndex` over the duration and reports it at once.
  void MoveToChild(int targetChildIndex, float movementDuration);

  // The page a drag from `start` to `end` pixels between the two times comes to rest on.
  [[nodiscard]] virtual int GetChildIndexToSnap(int childIndex, float startX, float endX, float startTime, float endTime) const;
  virtual engine::Routine MoveToNormalizedPosition(float target, float duration);

  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void Start() override;

 private:
  static engine::Routine Move(engine::Ref<ScrollRect_WithHorizontalSnapping> self, float target, float duration);
  static engine::Routine ResetAfterLayout(engine::Ref<ScrollRect_WithHorizontalSnapping> self);
  void StopMove();

  int lastChildIndex_ = 0;
  int startChildIndex_ = 0;
  float startDragTime_ = 0.0f;
  engine::Vector2 startDragPosition_;
  engine::RoutineHandle moveRoutine_;
};

}  // namespace melodeck
