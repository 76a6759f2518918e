/*
 * Hosts the synthesizer between two threads. ShortMessage passes a message to Enqueue, which puts
 * it on the pending list under the lock; Render swaps that list out on the audio thread, feeds it
 * to the synthesizer and copies rendered blocks into the output. Init must create the host first,
 * and playEnabled_ gates both ends, so messages sent while it is off are counted as dropped.
 * Blocks and callbacks may differ in size, so the read position in the current block is kept from
 * one callback to the next.
 */
#include "player/midi/SoftwareSynth.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/log/Debug.h"
#include "player/midi/MidiSynthesizer.h"

namespace melodeck {

SoftwareSynth::SoftwareSynth() {
  receivesUpdates_ = false;
  // Both lists get the full capacity because Render swaps them: whichever one is pending can take
  // kMaxPendingMessages without allocating.
  pendingMessages_.reserve(kMaxPendingMessages);
  handedOver_.reserve(kMaxPendingMessages);
}

SoftwareSynth::~SoftwareSynth() {
  // A host that is not the registered one must not switch off the one that is.
  if (singleton_ == this) {
    playEnabled_.store(false, std::memory_order_release);
    singleton_ = nullptr;
  }
}

bool SoftwareSynth::Init(int sampleRate, int polyphony) {
  if (singleton_ != nullptr) {
    engine::Debug::LogError("A software synthesizer is already in the scene");
    return false;
  }
  engine::GameObject* object = engine::GameObject::Create("SoftwareSynth");
  object->AddComponent<engine::AudioSource>();
  auto* host = object->AddComponent<SoftwareSynth>();
  singleton_ = host;
  const bool ok = host->SetupSynthesizer(sampleRate, polyphony);
  // The flag goes up after the set-up is complete, since Render uses midiSynthesizer_ without a
  // null test. After a failed set-up the host remains registered but does not play.
  playEnabled_.store(ok, std::memory_order_release);
  return ok;
}

// Builds the synthesizer in a local pointer and stores it once the bank is loaded, so a failure
// leaves midiSynthesizer_ null and OnEnable cannot start playing.
bool SoftwareSynth::SetupSynthesizer(int sampleRate, int polyphony) {
  audioSource_ = GetComponent<engine::AudioSource>();
  if (audioSource_ == nullptr) {
    engine::Debug::LogError("The software synthesizer needs an audio source component");
    return false;
  }
  if (midiSynthesizer_) return true;
  auto& mixer = engine::AudioMixer::Instance();
  // The mixer must be running before its channel count and buffer sizes are read below.
  mixer.EnsureStarted();
  const int channels = mixer.channels() == 1 ? 1 : 2;
  const auto& config = mixer.configuration();
  const int count = std::max(1, config.bufferCount);
  // One synthesizer block is one mixer buffer's share: 512 frames in 4 buffers give blocks of 128
  // frames.
  auto synth = std::make_unique<MidiSynthesizer>(sampleRate, channels, std::max(1, config.bufferFrames / count),
                                                 count, polyphony);
  auto bytes = engine::Resources::LoadBytes("softsynth");
  if (!bytes) {
    engine::Debug::LogError(std::string("Bank file '") + kSoundBank + "' not found.");
    return false;
  }
  std::string error;
  SoftwareSynth::MFile bank(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), kSoundBank);
  if (!synth->LoadBank(bank, error)) {
    engine::Debug::LogError("Bank file '" + std::string(kSoundBank) + "' could not be loaded: " + error);
    return false;
  }
  synth->ResetControls();
  midiSynthesizer_ = std::move(synth);
  // The filter captures this host, so it is set after midiSynthesizer_ is in place and removed in
  // OnDestroy.
  audioSource_->SetFilter([this](float* data, int frames, int ch) { Render(data, frames, ch); });
  audioSource_->Play();
  return true;
}

void SoftwareSynth::ShortMessage(uint8_t command, uint8_t data1, uint8_t data2, uint8_t port) {
  if (singleton_ == nullptr) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  singleton_->Enqueue({command, data1, data2, port});
}

void SoftwareSynth::Enqueue(const MidiShortMessage& message) {
  // A host that does not play never drains its list: nothing is kept for it.
  if (!PlayEnabled()) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  std::lock_guard<std::mutex> lock(pendingMessagesLock_);
  // A full list refuses the newest message and keeps the older ones, so it stays within the
  // reserved capacity.
  if (pendingMessages_.size() >= kMaxPendingMessages) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  pendingMessages_.push_back(message);
}

void SoftwareSynth::KeepMessageLog(size_t capacity) {
  std::lock_guard<std::mutex> lock(pendingMessagesLock_);
  // The ring gets its full size here, which lets Render write entries without allocating. Earlier
  // entries are discarded.
  log_.assign(capacity, {});
  logNext_ = 0;
  logCount_ = 0;
}

std::vector<LoggedMidiMessage> SoftwareSynth::MessageLog() const {
  std::lock_guard<std::mutex> lock(pendingMessagesLock_);
  std::vector<LoggedMidiMessage> out;
  out.reserve(logCount_);
  // Finds the oldest entry of the ring. With capacity 4 and 6 messages logged, logNext_ is 2 and
  // logCount_ is 4, so reading starts at (2 + 4 - 4) % 4 = 2. The lower bound of 1 avoids a
  // division by zero when the log is off.
  const size_t first = (logNext_ + log_.size() - logCount_) % std::max<size_t>(1, log_.size());
  for (size_t i = 0; i < logCount_; ++i) out.push_back(log_[(first + i) % log_.size()]);
  return out;
}

int SoftwareSynth::activeVoices() const { return midiSynthesizer_ ? midiSynthesizer_->activeVoices() : 0; }
int SoftwareSynth::polyphony() const { return midiSynthesizer_ ? midiSynthesizer_->polyphony() : 0; }

void SoftwareSynth::Render(float* data, int frames, int channels) {
  (void)channels;
  // While playing is off the block is left as it came.
  if (!PlayEnabled()) return;
  MidiSynthesizer& synth = *midiSynthesizer_;
  const int ch = synth.audioChannels();
  {
    std::lock_guard<std::mutex> lock(pendingMessagesLock_);
    // Swapping keeps the lock short; the synthesizer calls below run without it, so a sender does
    // not wait for them.
    std::swap(pendingMessages_, handedOver_);
    // With stereo, a block of 256 samples and the head at 64, 192 samples or 96 frames are left,
    // so a mixer position of 1000 logs frame 1096.
    if (!log_.empty()) {
      // The messages take effect after what is left of the block rendered last.
      const int64_t frame = engine::AudioMixer::Instance().dspFrames() +
                            static_cast<int64_t>((currentBufferSize_ - bufferHead_) / static_cast<size_t>(ch));
      for (const auto& m : handedOver_) {
        log_[logNext_] = {frame, m};
        logNext_ = (logNext_ + 1) % log_.size();
        logCount_ = std::min(logCount_ + 1, log_.size());
      }
    }
  }
  for (const auto& m : handedOver_) {
    // Port picks the bank of 16 channels: command byte 0x93 on port 1 becomes command 0x90 on
    // channel 1 * 16 + 3 = 19.
    synth.Process(m.Port * 16 + (m.Command & 15), m.Command & 240, m.Data1, m.Data2);
  }
  // The list must be empty before the next swap makes it the pending one, or its messages would
  // play again. Clearing keeps the capacity.
  handedOver_.clear();
  const size_t total = static_cast<size_t>(frames) * static_cast<size_t>(ch);
  size_t i = 0;
  while (i < total) {
    if (currentBuffer_ == nullptr || bufferHead_ >= currentBufferSize_) {
      synth.RenderNextBlock();
      currentBuffer_ = synth.SampleBuffer().data();
      currentBufferSize_ = synth.SampleBuffer().size();
      bufferHead_ = 0;
    }
    // Copies up to the end of the block or of the output, whichever is nearer. With 256-sample
    // blocks and 200 wanted, 56 stay for the next callback, which then takes 144 from a fresh
    // block.
    const size_t n = std::min(currentBufferSize_ - bufferHead_, total - i);
    std::copy(currentBuffer_ + bufferHead_, currentBuffer_ + bufferHead_ + n, data + i);
    bufferHead_ += n;
    i += n;
  }
}

void SoftwareSynth::OnEnable() {
  // Without a synthesizer the flag stays down, as when the component is enabled before
  // SetupSynthesizer has run.
  if (midiSynthesizer_) playEnabled_.store(true, std::memory_order_release);
}

void SoftwareSynth::OnDisable() { playEnabled_.store(false, std::memory_order_release); }

void SoftwareSynth::OnDestroy() {
  playEnabled_.store(false, std::memory_order_release);
  // The audio source's filter reaches into this host: drop it before the host goes.
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetFilter({});
  audioSource_ = nullptr;
  if (singleton_ == this) singleton_ = nullptr;
}

}  // namespace melodeck
