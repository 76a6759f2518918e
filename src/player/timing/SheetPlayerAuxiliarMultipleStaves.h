#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/CallbackList.h"
#include "player/timing/PlayingIndexesMultipleStaves.h"
#include "player/timing/StaffTimingRun.h"
#include "score/Score.h"

namespace melodeck {

// Walks one staff of the score in time during a play run: turns the scaled frame time into
// quarter notes at each measure's tempo and reports measure starts, note starts, range changes
// and resumes after a pause through its callbacks. Pure score logic; it sounds and draws nothing.
class SheetPlayerAuxiliarMultipleStaves : public std::enable_shared_from_this<SheetPlayerAuxiliarMultipleStaves> {
 public:
  using Test = std::function<bool()>;

  // (measure index, start time, end time of the part of it that will be played)
  CallbackList<int, float, float> OnMeasureChange;
  // (staff, measure, note, time in measure): a note or rest starts.
  CallbackList<int, int, int, float> OnNoteChange;
  // (staff, measure, note, seconds at the written tempo, inside a slur): a note starts sounding.
  CallbackList<int, int, int, float, bool> OnNotePlay;
  CallbackList<PlayingIndexesMultipleStaves> OnChangePlayingIndexes;
  // (staff, measure, note, time in measure): at every note start and after every re-check.
  CallbackList<int, int, int, float> OnChangeCurrentPlayingNote;
  // (measure index, time in measure, end time of the measure's played part)
  CallbackList<int, float, float> OnContinueAfterPause;
  // (staff): a looped range starts over.
  CallbackList<int> OnRangeRestart;

  // A run over staff `staffIndexInScore` of the range; nothing happens before its first step.
  // The tests are asked afresh at every step.
  [[nodiscard]] StaffTimingRun PlayScore(ScorePtr score, int staffIndexInScore, int startMeasureIndex,
                                         float startMeasureTime, int endMeasureIndex, float endMeasureTime,
                                         Test isPlaying, Test isLooping);

  // One measure on (or back) inside the resolved range; the measure starts again at a bound.
  void ChangeMeasure(bool advance);
  void ChangePlayingStartIndex(int startMeasureIndex, float startMeasureTime);
  void ChangePlayingEndIndex(int endMeasureIndex, float endMeasureTime);
  // The range and the position are tested against the score again at the next step.
  void ForceFixEverything() { forceFixEverything = true; }

  [[nodiscard]] int MeasureIndex() const { return measureIndex; }
  [[nodiscard]] int NoteIndexInMeasure() const { return noteIndexInMeasure; }
  [[nodiscard]] float TimeInMeasure() const { return timeInMeasure; }
  [[nodiscard]] const PlayingIndexesMultipleStaves& PlayingIndexes() const { return playingIndexes; }

  bool forceFixEverything = false;

 private:
  friend class StaffTimingRun;

  int measureIndex = 0;
  int noteIndexInMeasure = 0;
  float timeInMeasure = 0.0f;
  PlayingIndexesMultipleStaves playingIndexes{0, 0.0f, 0, 0.0f};
  bool forceChangePlayingMeasure = false;
  std::optional<PlayingIndexesMultipleStaves> forceChangeMetaIndexes;
};

}  // namespace melodeck
