#pragma once

namespace engine {

// Standard easing curves. Back eases take an overshoot; elastic eases an amplitude and a period.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The overshoot of back eases when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress of `t` in 0..1. `overshootOrAmplitude` is the back overshoot or the elastic
// amplitude; `period` the elastic period (0 picks the curve's default).
[[nodiscard]] float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

}  // namespace engine
