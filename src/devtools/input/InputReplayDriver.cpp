/*
 * Replays frames by moving the installed reproducer on and then running the engine, whose input
 * queries that frame answers. The facade owns the reproducer; reproducer_ only points to it and is
 * valid only while the facade keeps it.
 */
#include "devtools/input/InputReplayDriver.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/EngineService.h"
#include "engine/platform/Application.h"

namespace melodeck {

InputReplayDriver::InputReplayDriver(InputFramesPtr frames) {
  auto reproducer = std::make_unique<InputFrameReproducer>(std::move(frames));
  // Taken before the move, which leaves the local pointer null.
  reproducer_ = reproducer.get();
  engine::EngineService::Implementation = std::move(reproducer);
}

InputReplayDriver::~InputReplayDriver() {
  if (engine::EngineService::Implementation.get() == reproducer_) engine::EngineService::Implementation.reset();
}

// Looks one frame ahead, unlike the reproducer's own HasMore: at index 1 of 2 frames this is
// false, that one still true.
bool InputReplayDriver::HasMore() const {
  const auto& frames = *reproducer_->GetReproducedFrames();
  return static_cast<size_t>(reproducer_->Index() + 1) < frames.size();
}

// Writes into the shared frames themselves. A non-zero value is kept and later ones build on it:
// times 0, 5, 0 become 1/60, 5 and 5 + 1/60.
void InputReplayDriver::FillClock(FrameInputData& frame) {
  if (frame.deltaTime == 0) frame.deltaTime = kFrameTime;
  if (frame.unscaledDeltaTime == 0) frame.unscaledDeltaTime = kFrameTime;
  if (frame.time == 0) frame.time = time_ + kFrameTime;
  if (frame.unscaledTime == 0) frame.unscaledTime = unscaledTime_ + kFrameTime;
  if (frame.realtimeSinceStartup == 0) frame.realtimeSinceStartup = realtime_ + kFrameTime;
  if (frame.frameCount == 0) frame.frameCount = frameCount_ + 1;
  time_ = frame.time;
  unscaledTime_ = frame.unscaledTime;
  realtime_ = frame.realtimeSinceStartup;
  frameCount_ = frame.frameCount;
}

bool InputReplayDriver::Advance() {
  if (!reproducer_->MoveNext()) return false;
  FillClock(reproducer_->Current());
  return true;
}

bool InputReplayDriver::Step(engine::Engine& engine) {
  if (!Advance()) return false;
  engine.Step();
  return true;
}

// Quitting is tested before Step, so an application that is already quitting uses up no frame.
int InputReplayDriver::RunToEnd(engine::Engine& engine) {
  int frames = 0;
  while (!engine::Application::isQuitting() && Step(engine)) ++frames;
  return frames;
}

}  // namespace melodeck
