#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/settings/NotesVolumeChangeEvent.h"
#include "player/voices/ISoundPlayer.h"
#include "score/settings/Instrument.h"

namespace melodeck {

// The instrument voice of one part: starts notes on its MIDI channel, releases them after a
// time or holds tied notes until told, and keeps its channel's gain in step with the user's
// notes volume.
class MidiSoundGenerator : public engine::Component, public ISoundPlayer {
 public:
  static constexpr int kVelocity = 80;

  // `note` is a semitone index (middle C 48), `duration` seconds or -1 to hold.
  void Play(int note, float duration);
  // Releases `note` after `duration` seconds.
  void FinishNote(int note, float duration);
  // Drops every pending release and silences the whole synthesizer.
  void SetSilence();
  void ChangeMidiInstrument(Instrument newInstrument);

  void SetMidiChannel(int channel) { midiChannel = channel; }
  void SetMidiPort(int value) { port = value; }
  [[nodiscard]] int MidiChannel() const { return midiChannel; }
  [[nodiscard]] int Port() const { return port; }
  [[nodiscard]] Instrument CurrentInstrument() const { return instrument; }
  [[nodiscard]] bool HasPendingRelease(int note) const { return routineDictionary.contains(note); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Routine Release(engine::Ref<MidiSoundGenerator> self, int note, float duration);
  static engine::Routine SetUpGainWhenReady(engine::Ref<MidiSoundGenerator> self);
  void OnNotesVolumeChange(const NotesVolumeChangeEvent& e);

  std::map<int, engine::RoutineHandle> routineDictionary;
  Instrument instrument = Instrument::AcousticGrandPiano;
  int midiChannel = 0;
  int port = 0;
};

}  // namespace melodeck
