/*
 * Keeps the clip's clock and switches the target graphic on or off: Play starts the clock, Update
 * advances it up to the length, and Stop rewinds it.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EngineService.h"
#include "engine/ui/Graphic.h"

namespace engine {

void VideoPlayer::Awake() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  if (!isPlaying_) return;
  time_ += EngineService::deltaTime();
  if (time_ < length) return;
  if (isLooping && length > 0) {
    // The overshoot is kept: with a length of 2, a time of 2.5 goes on from 0.5. The length test
    // above keeps the divisor from being zero.
    time_ = std::fmod(time_, length);
    return;
  }
  // An ended clip keeps its last frame.
  time_ = length;
  isPlaying_ = false;
}

void VideoPlayer::Play() {
  if (!isPrepared_) Prepare();
  if (time_ >= length && !isLooping) time_ = 0;
  isPlaying_ = true;
  ShowFrame(true);
}

void VideoPlayer::Stop() {
  isPlaying_ = false;
  time_ = 0;
  ShowFrame(false);
}

void VideoPlayer::ClearTarget() { ShowFrame(false); }

void VideoPlayer::set_time(double seconds) { time_ = std::clamp(seconds, 0.0, std::max(0.0, length)); }

void VideoPlayer::ShowFrame(bool show) {
  if (Graphic* graphic = targetGraphic.get()) graphic->set_enabled(show);
}

}  // namespace engine
