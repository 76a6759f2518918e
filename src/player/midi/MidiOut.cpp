/*
 * Funnels static note, program and controller calls through SendShortMessage, which splits a flat
 * channel number into bank and channel and passes the bytes to SoftwareSynth. Start and Shutdown
 * bracket its use, and the state is shared by all components.
 */
#include "player/midi/MidiOut.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "player/midi/SoftwareSynth.h"

namespace melodeck {

int MidiOut::NoteOn(int aNoteIndex, int aVolume, int aChannel) { return SendShortMessage(aChannel, 144, aNoteIndex, aVolume); }
int MidiOut::NoteOff(int aNoteIndex, int aChannel) { return SendShortMessage(aChannel, 128, aNoteIndex, 0); }
// A program change carries one data byte, so the second is 0.
int MidiOut::SetInstrument(int program, int channel) { return SendShortMessage(channel, 192, program, 0); }

// Bank 0 is covered even before a first message; with bank 2 as the highest used, 48 messages go
// out.
int MidiOut::ForEachUsedChannel(int command, int data1) {
  for (int bank = 0; bank <= highestBankUsed_; ++bank) {
    for (int c = 0; c < 16; ++c) SendShortMessage(bank * 16 + c, command, data1, 0);
  }
  return 0;
}

int MidiOut::AllSoundOff() { return ForEachUsedChannel(176, 120); }
int MidiOut::ResetAllControllers() { return ForEachUsedChannel(176, 121); }

int MidiOut::SendShortMessage(int channel, int command, int aData1, int aData2) {
  // Must precede the lookup in volumes, which has kChannels entries.
  if (channel < 0 || channel >= kChannels) return 0;
  if (command == 144) {
    // Velocity times gain stays on the 0-255 scale the synthesizer adapter expects.
    const float scaled = volumes[static_cast<size_t>(channel)] * static_cast<float>(aData2);
    // Velocity 100 with gain 1.5 gives 150; with gain 3 it stops at 255.
    aData2 = static_cast<int>(std::clamp(std::trunc(scaled), 0.0f, 255.0f));
  }
  const int bank = channel / 16;
  highestBankUsed_ = std::max(highestBankUsed_, bank);
  if (midiType == MidiType::Synth) {
    // A note-on for channel 35 becomes status 144 + 3 = 147 on bank 2.
    SoftwareSynth::ShortMessage(static_cast<uint8_t>((command + channel % 16) & 0xFF),
                                static_cast<uint8_t>(aData1 & 0xFF), static_cast<uint8_t>(aData2 & 0xFF),
                                static_cast<uint8_t>(bank));
  }
  return 0;
}

bool MidiOut::Start(int polyphony) {
  // A running synthesizer keeps its polyphony; the argument is ignored.
  if (initialized) return true;
  auto& mixer = engine::AudioMixer::Instance();
  mixer.EnsureStarted();
  volumeMultiplier = kVolumeMultiplier;
  if (!SoftwareSynth::Init(mixer.sampleRate(), polyphony)) {
    engine::Debug::LogWarning("Failed to initialize synthesizer!");
    return false;
  }
  initialized = true;
  midiType = MidiType::Synth;
  return true;
}

void MidiOut::Shutdown() {
  if (!initialized) return;
  if (midiType == MidiType::Synth) {
    if (SoftwareSynth* host = SoftwareSynth::Singleton()) engine::Object::DestroyImmediate(&host->gameObject());
  }
  initialized = false;
  // The gains in volumes are kept for the next start.
  highestBankUsed_ = 0;
}

void MidiOut::OnEnable() { Start(); }
void MidiOut::OnDisable() { Shutdown(); }

}  // namespace melodeck
