#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/CallbackList.h"
#include "functional/ObjectPool.h"
#include "player/timing/SheetPlayerAuxiliarMultipleStaves.h"
#include "score/Pitch.h"

namespace melodeck {

class IPlayedScore;
class ISheetPlayerVisuals;
class ISoundPlayer;
class MetronomePlayer;
class MidiSoundGenerator;
class VoicePlayer;
struct NewSheetCreatedEvent;

// The playback controller of the editor: one timing iterator per staff, one sound player per
// part, the metronome and the count-off. A play run is one routine resumed once per frame that
// hands every unmuted staff's iterator the frame time times the playing speed.
class SheetPlayer : public engine::Component {
 public:
  static constexpr float previewNoteDuration = 0.3f;
  static constexpr std::array<float, 9> playingSpeeds = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f};

  // The drawn score and the metronome must be set before the component wakes.
  IPlayedScore* scoreObj = nullptr;
  MetronomePlayer* metronome = nullptr;
  // Cursor, markers and note pulses; none draws nothing.
  ISheetPlayerVisuals* visuals = nullptr;

  float voicesFadeDuration = 0.25f;
  float voicesFadeOffset = 0.2f;
  float voicesSlurFadeDuration = 0.05f;
  float voicesSlurFadeOffset = 0.05f;
  float durationBelowWhichVoicesDontGap = 0.25f;
  float midiDurationOffset = 0.1f;
  float midiSlurDurationOffset = 0.02f;
  float midiDontGapBelowThisDuration = 0.25f;
  bool IsLooping = false;
  bool UseMetronome = false;
  bool DoCountdown = false;

  SheetPlayer();
  ~SheetPlayer() override;

  // Plays from (measure, time) to (measure, time), times in quarter notes from the measure's
  // start, -1 for the first measure, its start, the last measure and its end.
  void Play(int startMeasureIndex, float startTimeInMeasure, int endMeasureIndex, float endTimeInMeasure);
  void Pause();
  void Resume();
  void Stop();
  [[nodiscard]] bool IsPlaying() const { return isPlaying; }
  [[nodiscard]] bool IsStopped() const { return !routine.valid() || routine.isDone(); }
  [[nodiscard]] bool IsCountingOff() const { return isCountingOff; }

  void IncreasePlayingSpeed();
  void DecreasePlayingSpeed();
  [[nodiscard]] float PlayingSpeed() const { return playingSpeed; }
  void SetPlayingSpeed(float speed);

  [[nodiscard]] GlobalNoteIndex StartNoteIndex() const;
  [[nodiscard]] GlobalNoteIndex EndNoteIndex() const;
  // The playing position on a staff; on a muted staff, the entry at the time the others reached.
  [[nodiscard]] NoteIndex GetCurrentNoteIndex(int staffIndexInScore) const;

  void PlayNote(const Note& note, int staffIndexInScore);
  void MoveToAdjacentMeasure(bool moveForward);
  void ChangePlayingStartIndex(const GlobalNoteIndex& noteIndex);
  void ChangePlayingEndIndex(const GlobalNoteIndex& noteIndex);
  void SetupBasedOnScorePartsAndStaves();

  [[nodiscard]] const std::vector<std::shared_ptr<SheetPlayerAuxiliarMultipleStaves>>& StaffIterators() const {
    return staffPlayerAuxiliars;
  }
  [[nodiscard]] const std::vector<ISoundPlayer*>& PartsSounds() const { return partsSounds; }

  void Awake() override;
  void OnDestroy() override;

 private:
  // What one sounding note of a chord does to the held sounds of its staff.
  struct SoundingNote {
    Pitch pitch;
    int semitone = 0;
    bool tiedOnward = false;
    bool tiedFromBefore = false;
  };
  // A sound held over a tie, waiting for the tie's last note.
  struct HeldSound {
    int part = 0;
    int semitone = 0;
    Pitch pitch;
  };
  // Where a staff's run last started from silence: a note tied from before that starts right
  // there sounds anew; any other has nothing of its tie sounding and stays silent.
  struct Restart {
    enum class From { Nothing, RangeStart, Position };
    From from = From::Nothing;
    int measureIndex = 0;
    float time = 0.0f;
    // The note that just started is the one at the restart.
    bool noteIsAtRestart = false;
  };

  static engine::Routine PlayRoutine(engine::Ref<SheetPlayer> self, int startMeasureIndex, float startTimeInMeasure,
                                     int endMeasureIndex, float endTimeInMeasure);
  void StopCountOff();
  void SilenceEveryPart();
  void StopRun();
  void AttachCallbacks();
  void OnScoreReload();
  void OnNewSheetCreated(const NewSheetCreatedEvent&);

  void OnMeasureChange(int measureIndex, float startTime, float endTime);
  void OnContinueAfterPause(int measureIndex, float time, float endTime);
  void OnNoteChange(int staff, int measureIndex, int noteIndex, float time);
  void OnNotePlay(int staff, int measureIndex, int noteIndex, float duration, bool isInsideSlur);
  void OnChangeCurrentPlayingNote(int staff, int measureIndex, int noteIndex, float time);
  void OnRangeRestart(int staff);

  [[nodiscard]] std::vector<SoundingNote> SoundingNotesOf(int staff, int measureIndex, int noteIndex,
                                                          bool rhythmic) const;
  [[nodiscard]] int PartOfStaff(int staff) const;
  [[nodiscard]] bool IsHeld(int staff, int semitone) const;
  void Hold(int staff, int part, int semitone, const Pitch& pitch);
  void Unhold(int staff, int semitone);
  void ReleaseHeld(const HeldSound& held);
  void ReleaseAllHeld(int staff);
  void RestartAll(Restart::From from);
  void NoteStarted(int staff, int measureIndex, float time);
  [[nodiscard]] bool NoteIsAtRestart(int staff) const;

  [[nodiscard]] ScorePtr CurrentScore() const;
  MidiSoundGenerator* TakeMidiVoice();
  VoicePlayer* TakeVoicePlayer();

  float playingSpeed = 1.0f;
  int playingSpeedIndex = 3;
  std::vector<StaffTimingRun> pipeStreams;
  std::vector<std::shared_ptr<SheetPlayerAuxiliarMultipleStaves>> staffPlayerAuxiliars;
  bool isPlaying = false;
  bool isCountingOff = false;
  engine::RoutineHandle routine;
  Pitch rhythmicPitch{48};
  std::vector<ISoundPlayer*> partsSounds;
  bool setUp_ = false;
  std::vector<std::vector<HeldSound>> held_;
  std::vector<Restart> restarts_;
  Callback<void()> reloadHandler_;
  Functional::ObjectPool<MidiSoundGenerator*> midiSoundGeneratorPool;
  Functional::ObjectPool<VoicePlayer*> voicePlayerPool;
};

}  // namespace melodeck
