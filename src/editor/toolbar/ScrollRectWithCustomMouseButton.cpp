/*
 * Filters drag events by pointer button and passes the accepted ones to the base scroll view
 * disguised as left-button events. Movement is held back until the drag has gone far enough
 * sideways, and a requested end is carried out at the next drag event.
 */
#include "editor/toolbar/ScrollRectWithCustomMouseButton.h"

namespace melodeck {

namespace {

// The base view only follows the left button: the event goes to it as one, then gets its own
// button back.
template <class F>
void AsLeftButton(engine::PointerEventData& eventData, F&& handOver) {
  const auto button = eventData.button;
  eventData.button = engine::PointerEventData::InputButton::Left;
  handOver();
  eventData.button = button;
}

}  // namespace

void ScrollRectWithCustomMouseButton::OnBeginDrag(engine::PointerEventData& eventData) {
  if (!IsAllowed(eventData.button)) return;
  isFreelyDragging = false;
  isDragging = true;
  AsLeftButton(eventData, [&] { engine::ScrollRect::OnBeginDrag(eventData); });
}

void ScrollRectWithCustomMouseButton::OnDrag(engine::PointerEventData& eventData) {
  if (shouldEndDrag) {
    // Clearing pointerDrag detaches the press from this view, so the base view's drag is ended
    // here as well.
    eventData.pointerDrag.reset();
    shouldEndDrag = false;
    isDragging = false;
    AsLeftButton(eventData, [&] { engine::ScrollRect::OnEndDrag(eventData); });
    return;
  }
  if (!IsAllowed(eventData.button)) return;
  if (!isFreelyDragging) {
    const float dx = eventData.pressPosition.x - eventData.position.x;
    // At the default of 100, 10 pixels sideways still hold the view and 11 (121) release it; it
    // then stays released until the next begin, even if the pointer returns.
    if (dx * dx <= minDragDistanceToDrag) return;
    isFreelyDragging = true;
  }
  AsLeftButton(eventData, [&] { engine::ScrollRect::OnDrag(eventData); });
}

void ScrollRectWithCustomMouseButton::OnEndDrag(engine::PointerEventData& eventData) {
  if (!IsAllowed(eventData.button)) return;
  isDragging = false;
  AsLeftButton(eventData, [&] { engine::ScrollRect::OnEndDrag(eventData); });
}

}  // namespace melodeck
