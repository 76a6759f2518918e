/*
 * Changes one coordinate of a rect's anchored position by reading the position, replacing that
 * coordinate and writing it back, so the other keeps its value.
 */
#pragma once

#include "engine/ui/RectTransform.h"

namespace melodeck {

class RectTransformExtensions {
 public:
  static void SetAnchoredPositionX(engine::RectTransform& rect, float x) {
    engine::Vector2 p = rect.anchoredPosition();
    p.x = x;
    rect.set_anchoredPosition(p);
  }
  static void SetAnchoredPositionY(engine::RectTransform& rect, float y) {
    engine::Vector2 p = rect.anchoredPosition();
    p.y = y;
    rect.set_anchoredPosition(p);
  }
};

}  // namespace melodeck
