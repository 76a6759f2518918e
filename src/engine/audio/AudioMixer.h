#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// Where the mixed output goes.
enum class AudioOutput {
  None,           // not started
  Device,         // an SDL audio device; its thread pulls blocks
  FollowFrames,   // no sound card (SDL's dummy driver): each frame renders its time's worth, unheard
  Manual,         // nothing pulls: callers render (tests, offline mixes)
};

// Output settings.
struct AudioConfiguration {
  int sampleRate = 48000;
  int bufferFrames = 512;
  int bufferCount = 4;
};

// Mixes a fixed table of voices into interleaved stereo float output. The main thread changes
// voices under one lock; the audio thread takes that lock once per block to copy what changed,
// then renders without it and without allocating. dspTime counts the frames rendered.
class AudioMixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 256;
  static constexpr int kMaxGroups = 32;
  static constexpr int kMaxBlockFrames = 1024;

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  [[nodiscard]] static AudioMixer& Instance();

  // Starts output as the environment allows: an SDL device, or frame-following output when
  // SDL's dummy driver is active or no device opens. Does nothing when already started.
  void EnsureStarted();
  void Start(AudioOutput output, AudioConfiguration config = {});
  // Stops output (closing the device) and silences every voice; the clock restarts at 0.
  void Shutdown();

  [[nodiscard]] AudioOutput output() const { return output_; }
  [[nodiscard]] const AudioConfiguration& configuration() const { return config_; }
  [[nodiscard]] int sampleRate() const { return config_.sampleRate; }
  [[nodiscard]] int channels() const { return kChannels; }
  // The audio clock: seconds of output rendered so far.
  [[nodiscard]] double dspTime() const { return static_cast<double>(dspFrames()) / config_.sampleRate; }
  [[nodiscard]] int64_t dspFrames() const { return rendered_.load(std::memory_order_acquire); }

  // Renders `frames` interleaved stereo frames into `out` (overwriting it) and advances the clock.
  // This is the audio callback's body; call it directly only with Manual output.
  void Render(float* out, int frames);
  // Renders `seconds` of output and discards it (frame-following output).
  void Advance(double seconds);

  // Groups: the master group (index 0, "Master") exists always.
  AudioMixerGroup& master() { return *groups_[0]; }
  AudioMixerGroup& Group(const std::string& name);
  void SetGroupVolume(int index, float volume);

  // Voices, for AudioSource.
  int AcquireVoice();
  void ReleaseVoice(int voice);
  // Runs `edit` on the voice's control under the lock.
  template <class F>
  void Edit(int voice, F&& edit) {
    if (voice < 0) return;
    std::lock_guard<std::mutex> lock(lock_);
    edit(control_[static_cast<size_t>(voice)]);
  }
  [[nodiscard]] const VoiceStatus& status(int voice) const { return status_[static_cast<size_t>(voice)]; }
  // Starts keeping the voice's latest output (idempotent), for ReadOutput.
  void EnableCapture(int voice);
  // The voice's latest `count` frames of `channel` (0 left, 1 right), oldest first, as of the last
  // audio block; zeros before capture began. Main thread only; takes no lock.
  void ReadOutput(int voice, int channel, float* out, int count);
  // Keeps `owner` alive until no audio block that began before the call is running.
  void Retire(std::shared_ptr<const void> owner);
  // Waits (briefly) until every audio block begun before the call has ended.
  void WaitForRunningBlock();
  [[nodiscard]] int activeVoices() const;

 private:
  void RenderBlock(float* out, int frames);
  void RenderVoice(VoiceRender& v, VoiceStatus& status, float* out, int frames, int64_t blockStart, float gain);
  static void Capture(VoiceCapture& capture, const float* block, int frames);
  static void Publish(VoiceCapture& capture);
  void PurgeRetired();
  void StopAllLocked();
  bool OpenDevice();
  void CloseDevice();
  static void DeviceCallback(void* user, uint8_t* stream, int length);

  AudioOutput output_ = AudioOutput::None;
  AudioConfiguration config_;
  uint32_t device_ = 0;
  int hookId_ = 0;
  std::weak_ptr<int> hookToken_;

  std::mutex lock_;
  std::array<VoiceControl, kMaxVoices> control_;
  std::array<float, kMaxGroups> groupGains_{};
  // Audio-thread state.
  std::array<VoiceRender, kMaxVoices> render_;
  std::array<float, kMaxGroups> renderGains_{};
  std::vector<float> scratch_;
  std::vector<float> discard_;
  std::array<VoiceStatus, kMaxVoices> status_;
  std::array<std::shared_ptr<VoiceCapture>, kMaxVoices> captures_;

  std::atomic<int64_t> rendered_{0};
  std::atomic<uint64_t> blocksStarted_{0};
  std::atomic<uint64_t> blocksEnded_{0};
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  struct Retired {
    std::shared_ptr<const void> owner;
    uint64_t stamp;
  };
  std::vector<Retired> retired_;
  double advanceCarry_ = 0.0;
};

}  // namespace engine
