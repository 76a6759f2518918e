/*
 * Computes the visible window for the clamped aspect ratio, then scales and positions four
 * blockers around it.
 */
#include "framework/screen/AspectRatioFitterByBlockers.h"

namespace melodeck {

void AspectRatioFitterByBlockers::Setup() {
  // With fewer than four children the blocker references stay as they were, and unset ones are
  // skipped when placing.
  if (!blockersParent || blockersParent->childCount() < 4) return;
  topBlocker = &blockersParent->GetChild(0);
  rightBlocker = &blockersParent->GetChild(1);
  bottomBlocker = &blockersParent->GetChild(2);
  leftBlocker = &blockersParent->GetChild(3);
}

void AspectRatioFitterByBlockers::ProcessAspectRatio(float aspectRatio) {
  float c = aspectRatio < minAspectRatio ? minAspectRatio : (aspectRatio > maxAspectRatio ? maxAspectRatio : aspectRatio);
  float r = c / (referenceResolution.x / referenceResolution.y);
  float w = r > 1 ? referenceResolution.x * r : referenceResolution.x;
  float h = r > 1 ? referenceResolution.y : referenceResolution.y / r;
  // Thickness of the top and bottom blockers: for a 1920x1080 window v = 49460, and the top one is
  // centred at 540 + 24730 = 25270, so it ends at 50000, half the span.
  float v = (BlockerSpan - h) / 2;
  float m = (BlockerSpan - w) / 2;
  auto place = [](const engine::Ref<engine::Transform>& t, engine::Vector3 scale, engine::Vector3 position) {
    if (!t) return;
    t->set_localScale(scale);
    t->set_localPosition(position);
  };
  place(topBlocker, {BlockerSpan, v, 0}, {0, h / 2 + v / 2, 0});
  place(bottomBlocker, {BlockerSpan, v, 0}, {0, -(h / 2 + v / 2), 0});
  // The side blockers are only h tall, so they fit between the top and bottom ones without
  // overlapping.
  place(rightBlocker, {m, h, 0}, {w / 2 + m / 2, 0, 0});
  place(leftBlocker, {m, h, 0}, {-(w / 2 + m / 2), 0, 0});
}

}  // namespace melodeck
