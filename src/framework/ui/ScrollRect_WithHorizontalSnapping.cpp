/*
 * Turns a horizontal scroll view into pages, one per child of content, spread evenly over
 * normalized positions 0 to 1. A drag records its page, time and pointer position at the start,
 * reports page changes on the way, and at the end chooses a page for MoveToChild. That call
 * replaces the slide held in moveRoutine_ with a new one.
 */
#include "framework/ui/ScrollRect_WithHorizontalSnapping.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EngineService.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

using engine::EngineService;

int ScrollRect_WithHorizontalSnapping::PageCount() const {
  return content ? static_cast<int>(content->childCount()) : 0;
}

int ScrollRect_WithHorizontalSnapping::CurrentPage() const {
  const int pages = PageCount();
  if (pages <= 1) return 0;
  // With 5 pages, position 0.6 gives 2.4 and so page 2; the clamp covers positions outside 0 to 1.
  const int page = engine::Mathf::RoundToInt(horizontalNormalizedPosition() * static_cast<float>(pages - 1));
  return std::clamp(page, 0, pages - 1);
}

void ScrollRect_WithHorizontalSnapping::StopMove() {
  if (moveRoutine_.valid()) StopRoutine(moveRoutine_);
  moveRoutine_ = {};
}

void ScrollRect_WithHorizontalSnapping::MoveToChild(int targetChildIndex, float movementDuration) {
  StopMove();
  const int pages = PageCount();
  // A single page is position 0; there is nothing to divide by.
  const float target = pages > 1 ? static_cast<float>(targetChildIndex) / static_cast<float>(pages - 1) : 0.0f;
  moveRoutine_ = StartRoutine(MoveToNormalizedPosition(target, movementDuration));
  // Listeners hear of the target page without waiting for the slide to arrive.
  ScreenChangedEvent.Invoke(targetChildIndex);
}

int ScrollRect_WithHorizontalSnapping::GetChildIndexToSnap(int childIndex, float startX, float endX, float startTime,
                                                          float endTime) const {
  // The sign gives the direction: a drag from x 300 to 100 in 0.2 seconds is -1000 per second,
  // which moves to the next page if minSpeedForSnap is 1000 or less. The first and last pages
  // limit the result.
  const float speed = (endX - startX) / (endTime - startTime);
  if (speed >= minSpeedForSnap) return std::max(childIndex - 1, 0);
  if (speed <= -minSpeedForSnap) return std::min(childIndex + 1, std::max(PageCount() - 1, 0));
  return childIndex;
}

engine::Routine ScrollRect_WithHorizontalSnapping::MoveToNormalizedPosition(float target, float duration) {
  return Move(this, target, duration);
}

engine::Routine ScrollRect_WithHorizontalSnapping::Move(engine::Ref<ScrollRect_WithHorizontalSnapping> self, float target,
                                                        float duration) {
  const float start = EngineService::time();
  // This is a rate per second: going from 0.25 to 0.75 in 0.1 seconds is 5, so a frame of 0.02
  // seconds adds 0.1.
  const float step = duration > 0.0f ? (target - self->horizontalNormalizedPosition()) / duration : 0.0f;
  self->StopMovement();
  co_yield nullptr;
  while (self && EngineService::time() - start < duration) {
    self->StopMovement();
    self->set_horizontalNormalizedPosition(self->horizontalNormalizedPosition() + step * EngineService::deltaTime());
    co_yield nullptr;
  }
  if (!self) co_return;
  self->StopMovement();
  // Frame times seldom add up to the exact duration, so the target is set outright; this also
  // completes a move of zero duration.
  self->set_horizontalNormalizedPosition(target);
}

void ScrollRect_WithHorizontalSnapping::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  ScrollRect::OnInitializePotentialDrag(eventData);
  startChildIndex_ = lastChildIndex_ = CurrentPage();
  startDragTime_ = EngineService::time();
  startDragPosition_ = eventData.position;
  // A new press cancels a running slide, which would otherwise pull against the drag.
  StopMove();
}

void ScrollRect_WithHorizontalSnapping::OnDrag(engine::PointerEventData& eventData) {
  ScrollRect::OnDrag(eventData);
  const int page = CurrentPage();
  if (page != lastChildIndex_) {
    lastChildIndex_ = page;
    ScreenChangedEvent.Invoke(page);
  }
}

void ScrollRect_WithHorizontalSnapping::OnEndDrag(engine::PointerEventData& eventData) {
  ScrollRect::OnEndDrag(eventData);
  int page = CurrentPage();
  // Speed matters only if the drag ends on its starting page; one that already crossed to another
  // page does not advance a further page.
  if (page == startChildIndex_) {
    page = GetChildIndexToSnap(page, startDragPosition_.x, eventData.position.x, startDragTime_, EngineService::time());
  }
  MoveToChild(page, 0.1f);
}

void ScrollRect_WithHorizontalSnapping::Start() { StartRoutine(ResetAfterLayout(this)); }

engine::Routine ScrollRect_WithHorizontalSnapping::ResetAfterLayout(engine::Ref<ScrollRect_WithHorizontalSnapping> self) {
  // The wait gives layout time to settle before the view goes to its first page and listeners are
  // told.
  co_yield engine::WaitFrames{2};
  if (!self) co_return;
  self->set_horizontalNormalizedPosition(0.0f);
  self->ScreenChangedEvent.Invoke(self->CurrentPage());
}

}  // namespace melodeck
