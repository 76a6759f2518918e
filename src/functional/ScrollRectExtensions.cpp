/*
 * Drives a scroll view to one end with a routine that checks both axes, writes the target to those
 * still off it, and waits for the end of the frame before checking again. The waiting matters
 * because a position written once may not last. The view's inertia and movement type are replaced
 * while the routine works and put back when it finishes.
 */
#include "functional/ScrollRectExtensions.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "functional/Yielders.h"

namespace melodeck {

namespace {

// Without a separate viewport the scroll view's own rect serves; without that either, the size is
// a default vector.
engine::Vector2 ViewportSize(const engine::ScrollRect& s) {
  if (s.viewport) return s.viewport->rectSize();
  auto* own = dynamic_cast<const engine::RectTransform*>(&s.transform());
  return own != nullptr ? own->rectSize() : engine::Vector2();
}

bool NeedsForcing(const engine::ScrollRect& s, int axis, float target, bool requiresActiveScrollbars) {
  bool enabled = axis == 0 ? s.horizontal : s.vertical;
  if (!enabled || !s.content) return false;
  engine::Vector2 content = s.content->rectSize(), view = ViewportSize(s);
  float extent = axis == 0 ? content.x - view.x : content.y - view.y;
  // Content that fits the view leaves nothing to scroll on this axis, so its position is not
  // checked.
  if (extent <= 0.01f) return false;
  if (requiresActiveScrollbars) {
    const auto& bar = axis == 0 ? s.horizontalScrollbar : s.verticalScrollbar;
    if (!bar || !bar->gameObject().activeSelf()) return false;
  }
  float position = axis == 0 ? s.horizontalNormalizedPosition() : s.verticalNormalizedPosition();
  return std::fabs(position - target) > 0.001f;
}

engine::Routine ForceRoutine(engine::Ref<engine::ScrollRect> ref, bool invert, bool requiresActiveScrollbars, int minFrames) {
  engine::ScrollRect& s = *ref;
  // Saved before being overwritten, since the finishing branch restores both.
  const bool inertia = s.inertia;
  const auto movementType = s.movementType;
  s.inertia = false;
  s.movementType = engine::ScrollRect::MovementType::Clamped;
  const float target = invert ? 0.0f : 1.0f;
  // Starting at -1 forces at least one wait: with minFrames 0 the first check cannot finish, and
  // the second runs at frame 0.
  int frame = -1;
  while (true) {
    bool h = NeedsForcing(s, 0, target, requiresActiveScrollbars);
    bool v = NeedsForcing(s, 1, target, requiresActiveScrollbars);
    if (frame >= minFrames && !h && !v) {
      s.inertia = inertia;
      s.movementType = movementType;
      co_return;
    }
    if (h) s.set_horizontalNormalizedPosition(target);
    if (v) s.set_verticalNormalizedPosition(target);
    co_yield Yielders::EndOfFrame();
    ++frame;
    // Equality makes this log once, after eleven waits when minFrames is 0; the loop then goes on
    // trying.
    if (frame == minFrames + 10) {
      engine::Debug::LogError("ForceToDefaultPosition is still attempting to send the scroll view to its default position, but it should have finished by now",
                              &s);
    }
  }
}

}  // namespace

engine::RoutineHandle ScrollRectExtensions::ForceToDefaultPosition(engine::ScrollRect& scrollRect, bool invert, bool requiresActiveScrollbars,
                                                                   int minNumberOfFramesToTry) {
  return scrollRect.StartRoutine(ForceRoutine(&scrollRect, invert, requiresActiveScrollbars, minNumberOfFramesToTry));
}

}  // namespace melodeck
