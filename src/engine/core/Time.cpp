/*
 * Advances the static clocks from one measured frame length, deriving scaled, smoothed and
 * fixed-step times from the clamped delta.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::BeginFrame(float unscaledDelta, float realNow) {
  ++frameCount;
  realtimeSinceStartup = realNow;
  // With the default maximum, a 0.5 s stall counts as 1/3 s, and a negative delta counts as 0.
  unscaledDeltaTime = std::min(std::max(unscaledDelta, 0.0f), maximumDeltaTime);
  deltaTime = unscaledDeltaTime * timeScale;
  unscaledTime += unscaledDeltaTime;
  time += deltaTime;
  timeSinceLevelLoad = time - levelLoadTime;
  // Moves a fifth of the way to the new delta: from 0.02, a 0.03 frame gives 0.022.
  smoothDeltaTime = frameCount == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
  // No physics runs; the fixed clock follows the last whole fixed step.
  if (fixedDeltaTime > 0.0f) fixedTime = std::floor(time / fixedDeltaTime) * fixedDeltaTime;
  fixedUnscaledDeltaTime = fixedDeltaTime;
  if (fixedDeltaTime > 0.0f) fixedUnscaledTime = std::floor(unscaledTime / fixedDeltaTime) * fixedDeltaTime;
}

void Time::Reset() {
  time = deltaTime = unscaledTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
  realtimeSinceStartup = timeSinceLevelLoad = levelLoadTime = 0.0f;
  timeScale = 1.0f;
  fixedTime = fixedUnscaledTime = 0.0f;
  frameCount = renderedFrameCount = 0;
  captureFramerate = 0;
}

}  // namespace engine
