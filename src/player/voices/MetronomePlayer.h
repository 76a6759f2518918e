#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/settings/MetronomeVolumeChangeEvent.h"
#include "score/TimeSignature.h"

namespace melodeck {

// The metronome and count-off: clicks the beats of one measure, or of part of it, on MIDI
// channel 15 with the woodblock, following the tempo, the playing speed and pauses.
class MetronomePlayer : public engine::Component {
 public:
  static constexpr int midiChannel = 15;
  static constexpr int defaultInstrument = 115;
  static constexpr int kMainBeatKey = 52;
  static constexpr int kBeatKey = 48;
  static constexpr int kVelocity = 60;

  // Clicks the beats from `startingTime` to `endingTime` (quarter notes from the measure's start,
  // -1 for its end); a routine already clicking goes on and only `isPlaying` is set.
  void Play(const TimeSignature& ts, float bpm, float startingTime, float endingTime);
  void Pause() { isPlaying = false; }
  void Stop();
  [[nodiscard]] bool IsClicking() const { return playMetronomeRoutine.valid() && !playMetronomeRoutine.isDone(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  float PlayingSpeed = 1.0f;
  bool isPlaying = false;
  engine::RoutineHandle playMetronomeRoutine;

 private:
  static engine::Routine Click(engine::Ref<MetronomePlayer> self, TimeSignature ts, float bpm, float startingTime,
                               float endingTime);
  static engine::Routine SetUpWhenReady(engine::Ref<MetronomePlayer> self);
  void OnMetronomeVolumeChange(const MetronomeVolumeChangeEvent& e);
};

}  // namespace melodeck
