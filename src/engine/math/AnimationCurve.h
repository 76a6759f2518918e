#pragma once

#include <vector>

namespace engine {

// One key of a curve: a value at a time and the slopes on either side of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// An editable curve evaluated at a time value: cubic Hermite segments between keys sorted by
// time, constant before the first key and after the last. An empty curve is 0 everywhere.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  [[nodiscard]] float Evaluate(float time) const;
  [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
  void AddKey(Keyframe key);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A smooth step from (timeStart, valueStart) to (timeEnd, valueEnd) with flat ends.
  [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
