/*
 * Mixes voices into stereo blocks, driven by SDL's audio callback or, without a device, by an
 * end-of-frame hook that renders into a discarded buffer. Requests are written to control_ under
 * lock_; RenderBlock copies them to render_ and then mixes without the lock, reporting back
 * through the atomics in status_. A changed play number tells the renderer of a new start or stop.
 * Objects that a block may still be reading stay in retired_ until the block counters show it has
 * finished.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"

namespace engine {

AudioMixer::AudioMixer() {
  groupGains_.fill(1.0f);
  renderGains_.fill(1.0f);
  scratch_.assign(static_cast<size_t>(kMaxBlockFrames * kChannels), 0.0f);
  discard_.assign(static_cast<size_t>(kMaxBlockFrames * kChannels), 0.0f);
  groups_.push_back(std::make_unique<AudioMixerGroup>("Master", 0));
}

AudioMixer::~AudioMixer() { CloseDevice(); }

AudioMixer& AudioMixer::Instance() {
  static AudioMixer mixer;
  return mixer;
}

void AudioMixer::EnsureStarted() {
  if (output_ == AudioOutput::None) {
    Start(AudioOutput::Device, config_);
    return;
  }
  if (output_ == AudioOutput::FollowFrames && hookToken_.expired()) Start(AudioOutput::FollowFrames, config_);
}

void AudioMixer::Start(AudioOutput output, AudioConfiguration config) {
  Shutdown();
  config_ = config;
  if (output == AudioOutput::Device && !OpenDevice()) output = AudioOutput::FollowFrames;
  output_ = output;
  if (output_ == AudioOutput::FollowFrames) {
    if (Engine* engine = Engine::Current()) {
      // After this scope only the hook's copy keeps the token alive, so hookToken_ expires
      // together with the hook and EnsureStarted knows to add a new one.
      auto token = std::make_shared<int>(0);
      hookToken_ = token;
      hookId_ = engine->AddHook(FrameHook::EndOfFrame, [this, token] { Advance(EngineService::unscaledDeltaTime()); });
    }
  }
}

void AudioMixer::Shutdown() {
  // SDL_CloseAudioDevice returns only after a running callback has finished, which is why render_
  // can be changed below without the lock.
  CloseDevice();
  if (!hookToken_.expired() && Engine::Current() != nullptr) Engine::Current()->RemoveHook(hookId_);
  hookToken_.reset();
  {
    std::lock_guard<std::mutex> lock(lock_);
    for (auto& c : control_) {
      if (c.playing) ++c.play;
      c.playing = false;
      c.paused = false;
    }
  }
  for (auto& r : render_) r = VoiceRender{};
  // Brings all three numbers level, so the next block sees no new request: a voice playing as
  // number 4 ends up with 5 in play, applied and ended.
  for (size_t i = 0; i < render_.size(); ++i) {
    render_[i].applied = control_[i].play;
    status_[i].ended.store(control_[i].play);
    status_[i].positionFrames.store(0);
  }
  rendered_.store(0);
  advanceCarry_ = 0.0;
  retired_.clear();
  output_ = AudioOutput::None;
}

bool AudioMixer::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No audio output: ") + SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  // SDL's dummy and disk drivers play nothing audible, so they count as no output and Start falls
  // back to FollowFrames.
  if (driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = config_.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = static_cast<Uint16>(config_.bufferFrames);
  want.callback = &AudioMixer::DeviceCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Rate and buffer size may differ from the request; format and channel count may not, so Render
  // can rely on float stereo. The device opens paused, so config_ is final before the first
  // callback.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    Debug::LogWarning(std::string("No audio output: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  config_.sampleRate = have.freq;
  config_.bufferFrames = have.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioMixer::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::DeviceCallback(void* user, uint8_t* stream, int length) {
  static_cast<AudioMixer*>(user)->Render(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * kChannels));
}

AudioMixerGroup& AudioMixer::Group(const std::string& name) {
  for (auto& g : groups_) {
    if (g->name() == name) return *g;
  }
  if (static_cast<int>(groups_.size()) >= kMaxGroups) {
    Debug::LogWarning("Too many audio mixer groups; '" + name + "' uses the master group");
    return *groups_[0];
  }
  groups_.push_back(std::make_unique<AudioMixerGroup>(name, static_cast<int>(groups_.size())));
  return *groups_.back();
}

void AudioMixer::SetGroupVolume(int index, float volume) {
  if (index < 0 || index >= kMaxGroups) return;
  std::lock_guard<std::mutex> lock(lock_);
  groupGains_[static_cast<size_t>(index)] = volume;
}

int AudioMixer::AcquireVoice() {
  std::lock_guard<std::mutex> lock(lock_);
  for (size_t i = 0; i < control_.size(); ++i) {
    if (!control_[i].inUse) {
      // The play number survives reuse of the slot. Starting again from 0 could match the number
      // the renderer last applied, and the new owner's start would go unnoticed.
      uint32_t play = control_[i].play;
      control_[i] = VoiceControl{};
      control_[i].inUse = true;
      control_[i].play = play;
      return static_cast<int>(i);
    }
  }
  Debug::LogWarning("All audio voices are in use; the new audio source stays silent");
  return -1;
}

void AudioMixer::ReleaseVoice(int voice) {
  if (voice < 0) return;
  std::lock_guard<std::mutex> lock(lock_);
  auto& c = control_[static_cast<size_t>(voice)];
  c.inUse = false;
  c.clip = nullptr;
  c.filter = nullptr;
  c.capture = nullptr;
  if (c.playing) ++c.play;
  c.playing = false;
  // A running block may still write to the capture through its copied raw pointer, so ownership
  // moves to retired_ instead of ending here.
  retired_.push_back({std::move(captures_[static_cast<size_t>(voice)]), blocksStarted_.load(std::memory_order_acquire)});
}

void AudioMixer::EnableCapture(int voice) {
  if (voice < 0 || captures_[static_cast<size_t>(voice)]) return;
  auto capture = std::make_shared<VoiceCapture>();
  VoiceCapture* raw = capture.get();
  captures_[static_cast<size_t>(voice)] = std::move(capture);
  std::lock_guard<std::mutex> lock(lock_);
  control_[static_cast<size_t>(voice)].capture = raw;
}

void AudioMixer::ReadOutput(int voice, int channel, float* out, int count) {
  count = std::clamp(count, 0, VoiceCapture::kFrames);
  VoiceCapture* capture = voice >= 0 ? captures_[static_cast<size_t>(voice)].get() : nullptr;
  if (capture == nullptr || channel < 0 || channel >= kChannels) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  // Three buffers rotate between the threads: front is the reader's, back the renderer's, and
  // middle holds the index of the one last handed over plus a fresh flag. Without that flag the
  // previous samples are read again.
  if (capture->middle.load(std::memory_order_acquire) & VoiceCapture::kFresh) {
    capture->front = capture->middle.exchange(capture->front, std::memory_order_acq_rel) & 3;
  }
  const float* recent = capture->buffers[capture->front];
  const int first = VoiceCapture::kFrames - count;
  for (int i = 0; i < count; ++i) out[i] = recent[2 * (first + i) + channel];
}

// A null block records silence, so that the history keeps moving while a voice is stopped or
// paused.
void AudioMixer::Capture(VoiceCapture& capture, const float* block, int frames) {
  for (int i = 0; i < frames; ++i) {
    const auto at = static_cast<size_t>(capture.written % VoiceCapture::kFrames) * 2;
    capture.ring[at] = block != nullptr ? block[2 * i] : 0.0f;
    capture.ring[at + 1] = block != nullptr ? block[2 * i + 1] : 0.0f;
    ++capture.written;
  }
}

void AudioMixer::Publish(VoiceCapture& capture) {
  // The ring's oldest frame is the next one to be written.
  const auto start = static_cast<size_t>(capture.written % VoiceCapture::kFrames) * 2;
  const size_t total = VoiceCapture::kFrames * 2;
  float* recent = capture.buffers[capture.back];
  // Unrolls the ring into time order. With 8 frames and the next write at 3, frames 3 to 7 are
  // copied first, then 0 to 2.
  std::copy(capture.ring + start, capture.ring + total, recent);
  std::copy(capture.ring, capture.ring + start, recent + (total - start));
  const auto published = static_cast<uint8_t>(capture.back | VoiceCapture::kFresh);
  capture.back = capture.middle.exchange(published, std::memory_order_acq_rel) & 3;
}

int AudioMixer::activeVoices() const {
  int n = 0;
  for (const auto& c : control_) n += c.inUse && c.playing && !c.paused ? 1 : 0;
  return n;
}

// The caller must already have taken the object off the voices under lock_, since the stamp covers
// just the blocks started so far. With 10 started and 9 ended, the owner is let go once
// blocksEnded_ reaches 10.
void AudioMixer::Retire(std::shared_ptr<const void> owner) {
  if (owner) retired_.push_back({std::move(owner), blocksStarted_.load(std::memory_order_acquire)});
  PurgeRetired();
}

void AudioMixer::PurgeRetired() {
  const uint64_t ended = blocksEnded_.load(std::memory_order_acquire);
  std::erase_if(retired_, [ended](const Retired& r) { return ended >= r.stamp; });
}

// Gives up after 500 ms without reporting it. A call from within a block, say by a filter, would
// wait that long, as its own block cannot end.
void AudioMixer::WaitForRunningBlock() {
  const uint64_t stamp = blocksStarted_.load(std::memory_order_acquire);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (blocksEnded_.load(std::memory_order_acquire) < stamp && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void AudioMixer::Advance(double seconds) {
  // Keeps the fraction of a frame for the next call: 0.0167 s at 44100 Hz is 736.47 frames, so 736
  // are rendered and 0.47 carried.
  advanceCarry_ += std::max(0.0, seconds) * config_.sampleRate;
  auto frames = static_cast<int64_t>(advanceCarry_);
  advanceCarry_ -= static_cast<double>(frames);
  while (frames > 0) {
    int n = static_cast<int>(std::min<int64_t>(frames, kMaxBlockFrames));
    Render(discard_.data(), n);
    frames -= n;
  }
  PurgeRetired();
}

// Splits the request because scratch_ and the block loop work on at most kMaxBlockFrames frames.
void AudioMixer::Render(float* out, int frames) {
  for (int done = 0; done < frames;) {
    int n = std::min(kMaxBlockFrames, frames - done);
    RenderBlock(out + static_cast<ptrdiff_t>(done) * kChannels, n);
    done += n;
  }
}

void AudioMixer::RenderBlock(float* out, int frames) {
  blocksStarted_.fetch_add(1, std::memory_order_acq_rel);
  const int64_t blockStart = rendered_.load(std::memory_order_relaxed);
  {
    // The one lock of the block: copy what the main thread asked for.
    std::lock_guard<std::mutex> lock(lock_);
    for (size_t i = 0; i < control_.size(); ++i) {
      // A voice released since the last block is still copied once, so that the renderer sees
      // inUse go false.
      if (!control_[i].inUse && !render_[i].control.inUse) continue;
      render_[i].control = control_[i];
    }
    renderGains_ = groupGains_;
  }
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
  const float master = renderGains_[0];
  for (size_t i = 0; i < render_.size(); ++i) {
    VoiceRender& v = render_[i];
    const VoiceControl& c = v.control;
    // A new number means a start or stop since the last block; a negative startFrame means the
    // first frame of this block.
    if (c.play != v.applied) {
      v.applied = c.play;
      v.state = c.playing ? VoiceRender::State::Scheduled : VoiceRender::State::Stopped;
      v.startFrame = c.startFrame < 0 ? blockStart : c.startFrame;
      v.position = 0.0;
    }
    if (!c.inUse) v.state = VoiceRender::State::Stopped;
    if (v.state == VoiceRender::State::Stopped || c.paused) {
      if (c.capture != nullptr) {
        Capture(*c.capture, nullptr, frames);
        Publish(*c.capture);
      }
      continue;
    }
    const int group = std::clamp(c.group, 0, kMaxGroups - 1);
    // Group 0 is the master itself and must not count twice: volume 0.5 with master 0.5 gives 0.25
    // there, and 0.125 in a group at 0.5.
    const float gain = c.volume * master * (group == 0 ? 1.0f : renderGains_[static_cast<size_t>(group)]);
    RenderVoice(v, status_[i], out, frames, blockStart, gain);
  }
  rendered_.fetch_add(frames, std::memory_order_release);
  blocksEnded_.fetch_add(1, std::memory_order_acq_rel);
}

void AudioMixer::RenderVoice(VoiceRender& v, VoiceStatus& status, float* out, int frames, int64_t blockStart,
                             float gain) {
  int offset = 0;
  if (v.state == VoiceRender::State::Scheduled) {
    // For a block of 512 frames from 1024, a start at 1300 gives offset 276, one at 1536 waits for
    // the next block, and one already past gives 0.
    if (v.startFrame >= blockStart + frames) return;
    offset = static_cast<int>(std::max<int64_t>(0, v.startFrame - blockStart));
    v.state = VoiceRender::State::Playing;
    v.position = 0.0;
  }
  const VoiceControl& c = v.control;
  const AudioClip* clip = c.clip;
  const AudioFilter* filter = c.filter != nullptr && *c.filter ? c.filter : nullptr;
  float* dst = out;
  float clipGain = gain;
  // Filter and capture need this voice alone, so it is mixed at unit gain in scratch_. The gain
  // follows after the filter, and the capture gets the scaled result.
  if (filter != nullptr || c.capture != nullptr) {
    dst = scratch_.data();
    std::fill(dst, dst + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
    clipGain = 1.0f;
  }
  bool ended = false;
  if (clip != nullptr && clip->samples() > 0) {
    const int64_t length = clip->samples();
    const int ch = clip->channels();
    const float* data = clip->data();
    // Clip frames per output frame: pitch 1.5 with a 22050 Hz clip at 44100 Hz gives 0.75. A
    // negative pitch counts as 0, which holds the position.
    const double step = std::max(0.0f, c.pitch) * clip->frequency() / static_cast<double>(config_.sampleRate);
    const auto len = static_cast<double>(length);
    double pos = v.position;
    for (int i = offset; i < frames; ++i) {
      if (pos >= len) {
        if (!c.loop) {
          ended = true;
          break;
        }
        // Keeps the overshoot so that loops stay in time: 1000.5 in a clip of 1000 frames goes on
        // at 0.5.
        pos = std::fmod(pos, len);
      }
      const auto i0 = static_cast<int64_t>(pos);
      const auto frac = static_cast<float>(pos - static_cast<double>(i0));
      int64_t i1 = i0 + 1;
      // The last frame blends into the first when looping, otherwise with itself, so that nothing
      // is read past the data.
      if (i1 >= length) i1 = c.loop ? 0 : i0;
      const float* a = data + i0 * ch;
      const float* b = data + i1 * ch;
      const float left = a[0] + (b[0] - a[0]) * frac;
      const float right = ch > 1 ? a[1] + (b[1] - a[1]) * frac : left;
      dst[2 * i] += left * clipGain;
      dst[2 * i + 1] += right * clipGain;
      pos += step;
    }
    v.position = pos;
  } else if (filter == nullptr) {
    // With neither clip nor filter there is nothing to play; a filter alone keeps running and can
    // generate the sound itself.
    ended = true;
  }
  if (filter != nullptr) (*filter)(dst + static_cast<ptrdiff_t>(offset) * kChannels, frames - offset, kChannels);
  if (dst != out) {
    for (int i = 0; i < frames * kChannels; ++i) {
      dst[i] *= gain;
      out[i] += dst[i];
    }
    if (c.capture != nullptr) {
      Capture(*c.capture, dst, frames);
      Publish(*c.capture);
    }
  }
  status.positionFrames.store(static_cast<int64_t>(v.position), std::memory_order_relaxed);
  if (ended) {
    v.state = VoiceRender::State::Stopped;
    // Stores the play number rather than a flag, so the end of play 6 cannot be taken for the end
    // of play 7.
    status.ended.store(v.applied, std::memory_order_release);
  }
}

}  // namespace engine
