#pragma once

#include "devtools/input/InputFrameReproducer.h"
#include "devtools/input/InputFrames.h"

namespace engine {
class Engine;
}

namespace melodeck {

// Drives the app from a list of frames: installs an InputFrameReproducer as EngineService's
// implementation and advances it once per app frame, before the frame reads its input. Where a
// frame holds zeros it fills the clock cumulatively at one step per frame (time, unscaledTime,
// realtimeSinceStartup, frameCount) and the step itself (deltaTime, unscaledDeltaTime), so that
// recorded and simulated frames replay on a running clock. The engine should run on the same
// fixed step, so that what reads the engine clock directly keeps pace.
class InputReplayDriver {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit InputReplayDriver(InputFramesPtr frames);
  // Gives the facade back to the live engine when the reproducer is still installed.
  ~InputReplayDriver();
  InputReplayDriver(const InputReplayDriver&) = delete;
  InputReplayDriver& operator=(const InputReplayDriver&) = delete;

  // The next frame becomes current, its zeros filled; false once the frames are used up.
  bool Advance();
  // Advance, then one engine frame; false (and no frame) once the frames are used up.
  bool Step(engine::Engine& engine);
  // Steps until the frames are used up or the application quits; the number of frames run.
  int RunToEnd(engine::Engine& engine);

  [[nodiscard]] InputFrameReproducer& Reproducer() const { return *reproducer_; }
  [[nodiscard]] bool HasMore() const;

 private:
  void FillClock(FrameInputData& frame);

  InputFrameReproducer* reproducer_ = nullptr;
  float time_ = 0;
  float unscaledTime_ = 0;
  float realtime_ = 0;
  int32_t frameCount_ = 0;
};

}  // namespace melodeck
