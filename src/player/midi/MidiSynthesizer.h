#pragma once

#include <memory>
#include <string>
#include <vector>

#include "player/midi/SoftwareSynthMFile.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace melodeck {

// The General MIDI software synthesizer (FluidSynth): made with the output's shape and a
// polyphony, loads a SoundFont bank from memory, takes channel messages and renders blocks of
// interleaved float samples. Channels count on past 15 in further 16-channel banks.
class MidiSynthesizer {
 public:
  static constexpr int kChannelBanks = 16;
  // Output gain: a single part peaks near a quarter of full scale.
  static constexpr double kGain = 0.5;

  MidiSynthesizer(int sampleRate, int audioChannels, int bufferSize, int bufferCount, int polyphony);
  ~MidiSynthesizer();
  MidiSynthesizer(const MidiSynthesizer&) = delete;
  MidiSynthesizer& operator=(const MidiSynthesizer&) = delete;

  [[nodiscard]] bool valid() const { return synth_ != nullptr; }
  // False (with the reason in `error`) when the bank cannot be read.
  bool LoadBank(const SoftwareSynth::MFile& file, std::string& error);
  void ResetControls();
  // One channel message; note-on velocities come on the 0-255 scale and are mapped to 0-127.
  void Process(int channel, int command, int data1, int data2);
  // Renders the next block into SampleBuffer(): bufferSize frames of audioChannels channels.
  void RenderNextBlock();
  [[nodiscard]] const std::vector<float>& SampleBuffer() const { return buffer_; }
  [[nodiscard]] int audioChannels() const { return channels_; }
  [[nodiscard]] int polyphony() const { return polyphony_; }
  // Voices sounding now.
  [[nodiscard]] int activeVoices() const;

  // The 0-255 velocity scale on MIDI's 0-127; a sounding velocity stays above 0.
  [[nodiscard]] static int MapVelocity(int velocity);

 private:
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  std::unique_ptr<SoftwareSynth::MFile> bank_;
  int channels_;
  int frames_;
  int polyphony_;
  std::vector<float> buffer_;
  std::vector<float> right_;
};

}  // namespace melodeck
