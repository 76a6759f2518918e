/*
 * Clicks from a coroutine that counts down quarter notes frame by frame and strikes a MIDI key at
 * each beat. Play starts that routine for a range of one measure, Pause freezes its countdown
 * through isPlaying, and another Play lets it go on with its original range and tempo. Stop
 * discards it. Start launches a separate routine that waits for MidiOut before setting the
 * instrument and gain of the channel.
 */
#include "player/voices/MetronomePlayer.h"

#include <cmath>

#include "engine/input/EngineService.h"
#include "framework/Events.h"
#include "framework/settings/UserSettings.h"
#include "player/midi/MidiOut.h"

namespace melodeck {

namespace {
constexpr float kEps = 1e-4f;
}

void MetronomePlayer::Awake() {
  Events::AddListener<MetronomeVolumeChangeEvent>(
      EventListener<MetronomeVolumeChangeEvent>::Bind(this, &MetronomePlayer::OnMetronomeVolumeChange));
}

void MetronomePlayer::OnDestroy() {
  Events::RemoveListener<MetronomeVolumeChangeEvent>(
      EventListener<MetronomeVolumeChangeEvent>::Bind(this, &MetronomePlayer::OnMetronomeVolumeChange));
}

void MetronomePlayer::Start() { StartRoutine(SetUpWhenReady(engine::Ref<MetronomePlayer>(this))); }

void MetronomePlayer::OnMetronomeVolumeChange(const MetronomeVolumeChangeEvent& e) {
  MidiOut::volumes[midiChannel] = MidiOut::volumeMultiplier * e.Volume;
}

engine::Routine MetronomePlayer::SetUpWhenReady(engine::Ref<MetronomePlayer> self) {
  while (self && !MidiOut::IsInitialized()) co_yield nullptr;
  if (!self) co_return;
  MidiOut::SetInstrument(defaultInstrument, midiChannel);
  if (UserSettings::Active) {
    self->OnMetronomeVolumeChange(MetronomeVolumeChangeEvent{{UserSettings::Active->MetronomeVolume()}});
  }
}

void MetronomePlayer::Play(const TimeSignature& ts, float bpm, float startingTime, float endingTime) {
  isPlaying = true;
  if (IsClicking()) return;
  playMetronomeRoutine = {};
  playMetronomeRoutine = StartRoutine(Click(engine::Ref<MetronomePlayer>(this), ts, bpm, startingTime, endingTime));
}

void MetronomePlayer::Stop() {
  isPlaying = false;
  if (playMetronomeRoutine.valid()) StopRoutine(playMetronomeRoutine);
  playMetronomeRoutine = {};
}

engine::Routine MetronomePlayer::Click(engine::Ref<MetronomePlayer> self, TimeSignature ts, float bpm,
                                       float startingTime, float endingTime) {
  const float v = ts.BeatValue;
  if (endingTime == -1.0f) endingTime = ts.Length();
  // The first click is the beat at the start, or else the next one.
  int b = v > 0.0f ? static_cast<int>(std::ceil(startingTime / v - kEps)) : ts.NBeats;
  // u holds the quarters left until beat b, counted from 0. With a beat value of 1 and a start of
  // 1.5, b is 2 and u is 0.5. kEps keeps a start that rounding put just past a beat from skipping
  // that beat.
  float u = std::max(0.0f, static_cast<float>(b) * v - startingTime);
  const float rate = bpm / 60.0f;
  // A beat falling on endingTime is left out, so a range of 1 to 3 with a beat value of 1 clicks
  // beats 1 and 2.
  while (b < ts.NBeats && static_cast<float>(b) * v < endingTime - kEps) {
    while (u > 0.0f) {
      co_yield nullptr;
      if (!self) co_return;
      if (self->isPlaying) u -= engine::EngineService::deltaTime() * rate * self->PlayingSpeed;
    }
    const int key = b == 0 ? kMainBeatKey : kBeatKey;
    MidiOut::NoteOff(key, midiChannel);
    MidiOut::NoteOn(key, kVelocity, midiChannel);
    // u is zero or slightly negative here, so adding to it carries the frame's overshoot into the
    // next wait and the clicks do not drift.
    u += v;
    ++b;
  }
  if (self) self->playMetronomeRoutine = {};
}

}  // namespace melodeck
