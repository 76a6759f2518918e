/*
 * Keeps the main thread's view of one mixer voice and copies each change into that voice's
 * VoiceControl through Edit, where the audio thread picks it up at its next block. Playback is
 * tracked by number: StartPlaying and Stop bump the voice's play count, and isPlaying compares the
 * number it got with the one the audio thread reports as ended. A replaced clip or filter is
 * unlinked from the voice first and retired afterwards, because the control holds only raw
 * pointers.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {
AudioMixer& Mixer() { return AudioMixer::Instance(); }
}  // namespace

AudioSource::AudioSource() {
  receivesUpdates_ = false;
  Mixer().EnsureStarted();
  voice_ = Mixer().AcquireVoice();
}

AudioSource::~AudioSource() {
  Mixer().ReleaseVoice(voice_);
  DropFilter();
  Mixer().Retire(std::move(clip_));
}

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  const AudioClip* raw = clip.get();
  Mixer().Edit(voice_, [&](VoiceControl& c) { c.clip = raw; });
  // A block already running may have copied the old pointer, so the old clip goes to Retire rather
  // than being released here.
  Mixer().Retire(std::exchange(clip_, std::move(clip)));
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Mixer().Edit(voice_, [&](VoiceControl& c) { c.volume = volume_; });
}

void AudioSource::set_pitch(float pitch) {
  pitch_ = std::clamp(pitch, 0.0f, 8.0f);
  Mixer().Edit(voice_, [&](VoiceControl& c) { c.pitch = pitch_; });
}

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  Mixer().Edit(voice_, [&](VoiceControl& c) { c.loop = loop_; });
}

void AudioSource::set_outputAudioMixerGroup(AudioMixerGroup* group) {
  group_ = group;
  // No group means index 0, the master group.
  int index = group != nullptr ? group->index() : 0;
  Mixer().Edit(voice_, [&](VoiceControl& c) { c.group = index; });
}

void AudioSource::SetFilter(AudioFilter filter) {
  // The old filter is gone, running block included, before the new one is linked; an empty
  // function just removes it.
  DropFilter();
  if (!filter) return;
  filter_ = std::make_shared<const AudioFilter>(std::move(filter));
  const AudioFilter* raw = filter_.get();
  Mixer().Edit(voice_, [&](VoiceControl& c) { c.filter = raw; });
}

void AudioSource::DropFilter() {
  if (!filter_) return;
  Mixer().Edit(voice_, [](VoiceControl& c) { c.filter = nullptr; });
  // The filter may reach into its owner: no block may still be calling it once we return. Should
  // the wait give up on a stalled block, the filter at least lives until that block has ended.
  Mixer().WaitForRunningBlock();
  Mixer().Retire(std::move(filter_));
}

void AudioSource::StartPlaying(int64_t startFrame) {
  playing_ = true;
  paused_ = false;
  Mixer().Edit(voice_, [&](VoiceControl& c) {
    // Edit skips this on a negative voice, leaving play_ unchanged.
    play_ = ++c.play;
    c.playing = true;
    c.paused = false;
    c.startFrame = startFrame;
  });
}

void AudioSource::Play() { StartPlaying(-1); }

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0.0f) {
    Play();
    return;
  }
  // The delay counts from the frames rendered so far: 0.5 seconds at 48000 Hz starts 24000 frames
  // after the current clock.
  StartPlaying(Mixer().dspFrames() + std::llround(static_cast<double>(seconds) * Mixer().sampleRate()));
}

void AudioSource::PlayScheduled(double dspTime) {
  // Clamped to 0 because a start frame of -1 means "with the next block".
  StartPlaying(std::max<int64_t>(0, std::llround(dspTime * Mixer().sampleRate())));
}

void AudioSource::Stop() {
  // playing_ stays true after a clip runs out by itself, so a Stop then still bumps the play
  // number.
  if (!playing_ && !paused_) return;
  playing_ = false;
  paused_ = false;
  Mixer().Edit(voice_, [&](VoiceControl& c) {
    play_ = ++c.play;
    c.playing = false;
    c.paused = false;
  });
}

void AudioSource::Pause() {
  if (!playing_) return;
  paused_ = true;
  Mixer().Edit(voice_, [](VoiceControl& c) { c.paused = true; });
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Mixer().Edit(voice_, [](VoiceControl& c) { c.paused = false; });
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_ || voice_ < 0) return false;
  // After a first Play, play_ is 1 and ended is 0, so the source is playing; once the audio thread
  // stores 1, it is not.
  return Mixer().status(voice_).ended.load(std::memory_order_acquire) < play_;
}

int64_t AudioSource::timeSamples() const {
  if (voice_ < 0 || (!playing_ && !paused_)) return 0;
  return Mixer().status(voice_).positionFrames.load(std::memory_order_relaxed);
}

float AudioSource::time() const {
  if (!clip_ || clip_->frequency() <= 0) return 0.0f;
  // Positions are in clip frames, so the clip's own rate applies, not the mixer's: frame 22050 of
  // a 44100 Hz clip is 0.5 seconds.
  return static_cast<float>(static_cast<double>(timeSamples()) / clip_->frequency());
}

void AudioSource::GetOutputData(std::span<float> samples, int channel) {
  Mixer().EnableCapture(voice_);
  Mixer().ReadOutput(voice_, channel, samples.data(), static_cast<int>(std::min<size_t>(samples.size(), VoiceCapture::kFrames)));
  if (samples.size() > VoiceCapture::kFrames) std::fill(samples.begin() + VoiceCapture::kFrames, samples.end(), 0.0f);
}

void AudioSource::GetSpectrumData(std::span<float> bins, int channel, FFTWindow window) {
  // The transform needs two samples per bin; the largest size, 4096 bins, asks for 8192 frames,
  // exactly what a capture holds.
  std::vector<float> recent(bins.size() * 2);
  GetOutputData(recent, channel);
  AudioSpectrum::Compute(recent, bins, window);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
