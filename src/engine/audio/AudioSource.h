#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioSpectrum.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays a clip through the mixer: volume, pitch (by resampling), loop, an output group, play
// now, after a delay or at an exact time of the audio clock. A filter makes it a source that is
// filled (or changed) on the audio thread each block, the way a synthesizer feeds the output.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the source.
  void set_clip(std::shared_ptr<const AudioClip> clip);
  [[nodiscard]] float volume() const { return volume_; }
  void set_volume(float volume);
  [[nodiscard]] float pitch() const { return pitch_; }
  void set_pitch(float pitch);
  [[nodiscard]] bool loop() const { return loop_; }
  void set_loop(bool loop);
  [[nodiscard]] AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
  void set_outputAudioMixerGroup(AudioMixerGroup* group);

  // Runs on the audio thread with this source's block (its clip's output, or silence) before it
  // is mixed in at the source's volume, while the source plays (Play works without a clip for a
  // source that only generates). Removing it waits for a running block to end; if that wait gives
  // up, the filter itself stays alive until the block is over.
  void SetFilter(AudioFilter filter);
  [[nodiscard]] bool hasFilter() const { return filter_ != nullptr; }

  void Play();
  void PlayDelayed(float seconds);
  // Starts exactly at `dspTime` seconds of the audio clock (at once when that has passed).
  void PlayScheduled(double dspTime);
  void Stop();
  void Pause();
  void UnPause();
  // Playing or scheduled, not paused, and not yet at the end of a clip that does not loop.
  [[nodiscard]] bool isPlaying() const;
  // Position in the clip, in sample frames and seconds, as of the last audio block.
  [[nodiscard]] int64_t timeSamples() const;
  [[nodiscard]] float time() const;

  // The source's latest output of `channel` (after volume), oldest first, into `samples` (at most
  // 8192). The first call starts keeping it, so it reads silence until the next audio blocks.
  void GetOutputData(std::span<float> samples, int channel);
  // The magnitude spectrum of the latest output: `bins` is a power of two from 64 to 4096.
  void GetSpectrumData(std::span<float> bins, int channel, FFTWindow window);

  void OnDisable() override;

 private:
  void StartPlaying(int64_t startFrame);
  void DropFilter();

  int voice_ = -1;
  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<const AudioFilter> filter_;
  AudioMixerGroup* group_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  uint32_t play_ = 0;
};

}  // namespace engine
