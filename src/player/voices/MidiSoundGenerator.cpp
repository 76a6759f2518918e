/*
 * Turns semitone indexes into MIDI note messages on one channel and ends them with timed
 * coroutines. Play strikes a note and, unless it is held, passes it to FinishNote, which starts
 * Release to wait and send the note-off. routineDictionary keeps one release handle per note, so a
 * later strike can cancel the earlier release. Gain is set once MidiOut is initialized and again
 * on each volume event.
 */
#include "player/voices/MidiSoundGenerator.h"

#include "engine/input/EngineService.h"
#include "framework/Events.h"
#include "framework/settings/UserSettings.h"
#include "player/midi/MidiOut.h"

namespace melodeck {

namespace {
// MIDI keys run from 0 to 127 and sit 12 above the index used here: 48 becomes 60, and indexes
// from -12 to 115 can be sent.
bool Sendable(int note) { return note + 12 >= 0 && note + 12 <= 127; }
}  // namespace

void MidiSoundGenerator::Awake() {
  Events::AddListener<NotesVolumeChangeEvent>(
      EventListener<NotesVolumeChangeEvent>::Bind(this, &MidiSoundGenerator::OnNotesVolumeChange));
}

void MidiSoundGenerator::OnDestroy() {
  Events::RemoveListener<NotesVolumeChangeEvent>(
      EventListener<NotesVolumeChangeEvent>::Bind(this, &MidiSoundGenerator::OnNotesVolumeChange));
}

void MidiSoundGenerator::Start() { StartRoutine(SetUpGainWhenReady(engine::Ref<MidiSoundGenerator>(this))); }

void MidiSoundGenerator::OnNotesVolumeChange(const NotesVolumeChangeEvent& e) {
  // The channel is set from outside and indexes the volumes array, so a value out of range is
  // ignored.
  if (midiChannel >= 0 && midiChannel < MidiOut::kChannels) {
    MidiOut::volumes[static_cast<size_t>(midiChannel)] = MidiOut::volumeMultiplier * e.Volume;
  }
}

engine::Routine MidiSoundGenerator::SetUpGainWhenReady(engine::Ref<MidiSoundGenerator> self) {
  while (self && !MidiOut::IsInitialized()) co_yield nullptr;
  if (!self || !UserSettings::Active) co_return;
  self->OnNotesVolumeChange(NotesVolumeChangeEvent{{UserSettings::Active->NotesVolume()}});
}

void MidiSoundGenerator::Play(int note, float duration) {
  // Cancels the release of an earlier strike of this note; left running, it would send its
  // note-off in the middle of the new one.
  if (auto it = routineDictionary.find(note); it != routineDictionary.end()) {
    StopRoutine(it->second);
    routineDictionary.erase(it);
  }
  if (!Sendable(note)) return;
  MidiOut::NoteOn(note + 12, kVelocity, midiChannel);
  if (duration != -1.0f) FinishNote(note, duration);
}

void MidiSoundGenerator::FinishNote(int note, float duration) {
  if (!Sendable(note)) return;
  // A release that is replaced is stopped, so it cannot cut the note struck after it.
  if (auto it = routineDictionary.find(note); it != routineDictionary.end()) StopRoutine(it->second);
  routineDictionary[note] = StartRoutine(Release(engine::Ref<MidiSoundGenerator>(this), note, duration));
}

engine::Routine MidiSoundGenerator::Release(engine::Ref<MidiSoundGenerator> self, int note, float duration) {
  co_yield engine::EngineService::Wait(duration);
  if (self) MidiOut::NoteOff(note + 12, self->midiChannel);
}

void MidiSoundGenerator::SetSilence() {
  // Releases are stopped along with the sound, or one could later cut a note struck after the
  // silence.
  for (auto& [note, routine] : routineDictionary) StopRoutine(routine);
  routineDictionary.clear();
  MidiOut::AllSoundOff();
}

void MidiSoundGenerator::ChangeMidiInstrument(Instrument newInstrument) {
  instrument = newInstrument;
  MidiOut::SetInstrument(static_cast<int>(newInstrument), midiChannel);
}

}  // namespace melodeck
