#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

class AudioClip;

// The latest output of one voice, kept for a reader on the main thread without the mixer's lock.
// The audio thread writes `ring`, copies it oldest frame first into its back buffer and swaps
// that with the middle one; the reader swaps a fresh middle buffer into its front one. Each side
// only ever touches the buffer it holds.
struct VoiceCapture {
  static constexpr int kFrames = 8192;
  static constexpr uint8_t kFresh = 4;
  float ring[kFrames * 2] = {};
  int64_t written = 0;
  float buffers[3][kFrames * 2] = {};
  uint8_t back = 0;
  // A buffer index, with kFresh set while it holds a copy the reader has not taken.
  std::atomic<uint8_t> middle{1};
  uint8_t front = 2;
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
