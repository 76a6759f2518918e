#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "player/midi/MidiShortMessage.h"

namespace engine {
class AudioSource;
}

namespace melodeck {

class MidiSynthesizer;

// The synthesizer host: owns the software synthesizer, queues the messages of the main thread
// and, on the audio thread, hands them over and fills its audio source's block with rendered
// samples. The pending list is the only state shared with the audio thread (under one lock),
// besides the atomic enable flag; the audio callback never allocates.
class SoftwareSynth : public engine::Component {
 public:
  static constexpr int kMaxPendingMessages = 4096;
  static constexpr const char* kSoundBank = "softsynth.sf2";

  // The bank as the synthesizer's loader reads it (SoftwareSynthMFile.h).
  class MFile;

  SoftwareSynth();
  ~SoftwareSynth() override;

  // Creates and starts the one host; false when one exists already or the set-up fails.
  static bool Init(int sampleRate, int polyphony);
  [[nodiscard]] static SoftwareSynth* Singleton() { return singleton_; }
  // Queues one message for the host's next audio block; dropped (and counted) when there is no
  // host, when it does not play, or when the pending list is full.
  static void ShortMessage(uint8_t command, uint8_t data1, uint8_t data2, uint8_t port = 0);
  [[nodiscard]] static bool PlayEnabled() { return playEnabled_.load(std::memory_order_acquire); }
  [[nodiscard]] static uint64_t DroppedMessages() { return dropped_.load(std::memory_order_relaxed); }

  // Keeps the last `capacity` messages handed to the synthesizer with the frame they took
  // effect at (for checks and timelines); 0 turns it off.
  void KeepMessageLog(size_t capacity);
  [[nodiscard]] std::vector<LoggedMidiMessage> MessageLog() const;
  [[nodiscard]] int activeVoices() const;
  [[nodiscard]] int polyphony() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool SetupSynthesizer(int sampleRate, int polyphony);
  void Enqueue(const MidiShortMessage& message);
  // The audio callback: the block of `frames` interleaved frames of `channels` channels.
  void Render(float* data, int frames, int channels);

  static inline SoftwareSynth* singleton_ = nullptr;
  static inline std::atomic<bool> playEnabled_{false};
  static inline std::atomic<uint64_t> dropped_{0};

  engine::AudioSource* audioSource_ = nullptr;
  std::unique_ptr<MidiSynthesizer> midiSynthesizer_;
  mutable std::mutex pendingMessagesLock_;
  std::vector<MidiShortMessage> pendingMessages_;
  // The audio thread's side of the hand-over: swapped with the pending list, never reallocated.
  std::vector<MidiShortMessage> handedOver_;
  std::vector<LoggedMidiMessage> log_;
  size_t logNext_ = 0;
  size_t logCount_ = 0;
  // Audio thread only.
  const float* currentBuffer_ = nullptr;
  size_t currentBufferSize_ = 0;
  size_t bufferHead_ = 0;
};

}  // namespace melodeck
