#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Unclamped interpolation of the values a tween can animate (eases may overshoot 0..1).
struct TweenValue {
  [[nodiscard]] static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  [[nodiscard]] static constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
  }
};

}  // namespace engine
