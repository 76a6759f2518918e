/*
 * Maps tween progress t to an eased value, with one formula per curve. Most families define an
 * in-curve and get the out-curve by mirroring it as 1 - in(1 - t), while bounce starts from its
 * out-curve instead. In-out versions mostly go through InOut, which joins a half-size in-curve to
 * its mirror image.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1. With n equal to d squared, the first reaches 1 at t = 1/d;
// the second spans 0.5/d either side of its centre, adding 0.25 to its low point of 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period) {
  // Damped sine for the in-curve: 0 at t = 0, 1 at t = 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float a = amplitude;
  float s;
  // asin needs 1/a to be at most 1, so smaller amplitudes are raised to 1; the shift is then a
  // quarter period, as asin(1) would give.
  if (a < 1.0f) {
    a = 1.0f;
    s = period / 4.0f;
  } else {
    s = period / (2.0f * kPi) * std::asin(1.0f / a);
  }
  float u = t - 1.0f;
  // At u = 0 the sine equals 1/a, so the curve arrives at exactly 1 whatever the amplitude.
  return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period));
}

template <class F>
float InOut(float t, F in) {
  // For a quadratic, t = 0.25 gives 0.5 squared, halved to 0.125, and t = 0.75 gives 1 - 0.125 =
  // 0.875.
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

}  // namespace

float Evaluate(Ease ease, float t, float o, float period) {
  auto power = [](float x, int n) { return std::pow(x, static_cast<float>(n)); };
  // Dips below zero while x < o / (o + 1), yet ends at 1 for any o: with o = 1, x = 0.25 gives
  // -0.03125.
  auto back = [o](float x) { return x * x * ((o + 1.0f) * x - o); };
  // The power alone would leave about 0.001 at x = 0, so the start is pinned to 0.
  auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); };
  // The max keeps the square root real when x lies outside -1 to 1.
  auto circ = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return InOut(t, [&](float x) { return power(x, 2); });
    case Ease::InCubic: return power(t, 3);
    case Ease::OutCubic: return 1.0f - power(1.0f - t, 3);
    case Ease::InOutCubic: return InOut(t, [&](float x) { return power(x, 3); });
    case Ease::InQuart: return power(t, 4);
    case Ease::OutQuart: return 1.0f - power(1.0f - t, 4);
    case Ease::InOutQuart: return InOut(t, [&](float x) { return power(x, 4); });
    case Ease::InQuint: return power(t, 5);
    case Ease::OutQuint: return 1.0f - power(1.0f - t, 5);
    case Ease::InOutQuint: return InOut(t, [&](float x) { return power(x, 5); });
    case Ease::InExpo: return t >= 1.0f ? 1.0f : expo(t);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - expo(1.0f - t);
    case Ease::InOutExpo: return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : InOut(t, expo);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return 1.0f - circ(1.0f - t);
    case Ease::InOutCirc: return InOut(t, circ);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return 1.0f - back(1.0f - t);
    case Ease::InOutBack: return InOut(t, back);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
      // A period of zero or less selects the default, which also keeps Elastic from dividing by
      // zero.
      float p = period > 0.0f ? period : (ease == Ease::InOutElastic ? 0.45f : 0.3f);
      auto in = [&](float x) { return Elastic(x, o, p); };
      if (ease == Ease::InElastic) return in(t);
      if (ease == Ease::OutElastic) return 1.0f - in(1.0f - t);
      return InOut(t, in);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  return t;
}

}  // namespace engine
