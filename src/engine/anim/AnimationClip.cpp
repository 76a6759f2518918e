#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

int AnimationClip::FrameAt(float seconds) const {
  if (frameCount <= 1 || frameRate <= 0.0f) return 0;
  // A small tolerance keeps exact frame boundaries from falling into the previous frame.
  auto frame = static_cast<long long>(std::floor(std::max(0.0f, seconds) * frameRate + 1e-4f));
  if (wrapMode == WrapMode::Once) return static_cast<int>(std::min<long long>(frame, frameCount - 1));
  return static_cast<int>(frame % frameCount);
}

}  // namespace engine
