#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Holds frames to a minimum interval by sleeping at the end of each frame: the frame rate of a
// vsync count above 1, or the application's target frame rate without vsync. Only windowed
// engines are limited; headless runs go as fast as they can.
class FrameLimiter : public EngineModule {
 public:
  explicit FrameLimiter(Engine& engine);

  // Seconds between frames, from the vsync count, the display refresh and the target frame rate;
  // 0 for no limit.
  [[nodiscard]] static double Interval(int vSyncCount, int refreshRate, int targetFrameRate);
  // Seconds to sleep at `now` before the frame that is due at `deadline`; moves `deadline` on by
  // `interval`, dropping the schedule when the frame came late.
  [[nodiscard]] static double Wait(double now, double& deadline, double interval);

 private:
  void EndOfFrame();
  double deadline_ = 0.0;
};

}  // namespace engine
