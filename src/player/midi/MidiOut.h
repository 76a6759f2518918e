#pragma once

#include <array>

#include "engine/core/Component.h"
#include "player/midi/MidiSynthesizer.h"
#include "player/midi/MidiType.h"

namespace melodeck {

// The static MIDI output in front of the synthesizer host: note on and off, program change,
// all sound off and reset all controllers as 3-byte channel messages, with a gain per channel
// applied to note-on velocities. Channels past 15 are those of further 16-channel banks.
// Enabling a component starts the synthesizer; disabling it removes the host.
class MidiOut : public engine::Component {
 public:
  static constexpr int kChannels = 16 * MidiSynthesizer::kChannelBanks;
  // Voices of the synthesizer: a four-part chord passage needs about 190 (a note often takes two
  // voices, and release tails overlap the next chords).
  static constexpr int kPolyphony = 256;
  static constexpr float kVolumeMultiplier = 255.0f / 80.0f;

  MidiOut() { receivesUpdates_ = false; }

  static int NoteOn(int aNoteIndex, int aVolume, int aChannel);
  static int NoteOff(int aNoteIndex, int aChannel);
  static int SetInstrument(int program, int channel);
  // On channels 0-15 of every bank used so far.
  static int AllSoundOff();
  static int ResetAllControllers();
  static int SendShortMessage(int channel, int command, int aData1, int aData2);
  [[nodiscard]] static bool IsInitialized() { return initialized; }

  // Starts the output as enabling a component does (for the command-line renderer and tests).
  static bool Start(int polyphony = kPolyphony);
  using Component::Start;
  static void Shutdown();

  static inline bool initialized = false;
  static inline MidiType midiType = MidiType::Synth;
  static inline float volumeMultiplier = kVolumeMultiplier;
  // Gain of each channel applied to note-on velocities.
  static inline std::array<float, kChannels> volumes = [] {
    std::array<float, kChannels> v{};
    v.fill(1.0f);
    return v;
  }();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static int ForEachUsedChannel(int command, int data1);
  static inline int highestBankUsed_ = 0;
};

}  // namespace melodeck
