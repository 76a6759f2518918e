#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

class AudioClip;

// The latest output of one voice, kept for readers on the main thread: the audio thread writes
// `ring` and copies it, oldest frame first, into `recent` under the mixer's lock.
struct VoiceCapture {
  static constexpr int kFrames = 8192;
  float ring[kFrames * 2] = {};
  int64_t written = 0;
  float recent[kFrames * 2] = {};
};

// Fills or changes `frames` interleaved frames of `channels` channels on the audio thread.
using AudioFilter = std::function<void(float* data, int frames, int channels)>;

// What the main thread asks of a voice; written under the mixer's lock, copied by the audio
// thread at the start of each block.
struct VoiceControl {
  bool inUse = false;
  const AudioClip* clip = nullptr;
  const AudioFilter* filter = nullptr;
  VoiceCapture* capture = nullptr;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  int group = 0;
  // Bumped by every Play and Stop; the audio thread restarts the voice when it changes.
  uint32_t play = 0;
  bool playing = false;
  bool paused = false;
  // Output frame at which a play starts; -1 starts with the next block.
  int64_t startFrame = -1;
};

// The audio thread's own state of a voice.
struct VoiceRender {
  enum class State : uint8_t { Stopped, Scheduled, Playing };
  VoiceControl control;
  uint32_t applied = 0;
  State state = State::Stopped;
  double position = 0.0;
  int64_t startFrame = -1;
};

// What the audio thread reports back, read without the lock.
struct VoiceStatus {
  // The latest play whose sound ran to its end (or was cut by a shutdown).
  std::atomic<uint32_t> ended{0};
  std::atomic<int64_t> positionFrames{0};
};

}  // namespace engine
