#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "player/timing/PlayingIndexesMultipleStaves.h"
#include "player/timing/SheetPlayerPipeMultipleStaves.h"
#include "score/Score.h"

namespace melodeck {

class SheetPlayerAuxiliarMultipleStaves;

// One play run of a staff iterator, a lazy sequence of time records: each MoveNext processes
// every event that falls due in the frame and yields the record, or reports that the range
// ended without looping. The caller writes the frame's scaled seconds into Current() before
// each step after the first.
class StaffTimingRun {
 public:
  StaffTimingRun() = default;
  StaffTimingRun(std::shared_ptr<SheetPlayerAuxiliarMultipleStaves> owner, ScorePtr score, int staffIndexInScore,
                 PlayingIndexesMultipleStaves requested, std::function<bool()> isPlaying,
                 std::function<bool()> isLooping);

  [[nodiscard]] bool valid() const { return owner_ != nullptr; }
  // False once the range has ended (and for every later call).
  bool MoveNext();
  [[nodiscard]] SheetPlayerPipeMultipleStaves& Current() { return record_; }

 private:
  enum class Next { Check, NextEvent, NoteStep4, Note, MeasureEnd, MeasureStart, RangeEnd, Yield, End };
  struct NoteAt {
    int index = 0;
    float leftover = 0.0f;
    bool waiting = false;
  };

  void FirstStep();
  Next WaitingToStart();
  Next LaterStep();
  Next NextEvent();
  Next NoteStep();
  Next MeasureEnd();
  Next MeasureStart();
  Next RangeEnd();
  Next Run(Next next);

  void ApplyRepeatRule();
  void FixEverything(bool keep);
  void BoundsFix(PlayingIndexesMultipleStaves& range) const;
  void ToMetaForm(PlayingIndexesMultipleStaves& range) const;
  [[nodiscard]] PlayingIndexesMultipleStaves Resolve(const PlayingIndexesMultipleStaves& range) const;
  // The note at a time: on a note start (unless `onStartIsSounding`) that note with nothing
  // left; otherwise the note sounding there, the quarters until the next event and `waiting`.
  [[nodiscard]] NoteAt CalculateNoteIndex(const Measure& measure, float time, bool onStartIsSounding) const;
  [[nodiscard]] bool RangeIsEmpty() const;

  [[nodiscard]] const Staff* OwnStaff() const;
  [[nodiscard]] const Staff* FirstStaff() const;
  [[nodiscard]] int MeasureCount() const;
  [[nodiscard]] float LengthOf(int measureIndex) const;
  [[nodiscard]] float FirstStaffLengthOf(int measureIndex) const;

  std::shared_ptr<SheetPlayerAuxiliarMultipleStaves> owner_;
  ScorePtr score_;
  int staff_ = 0;
  std::function<bool()> isPlaying_;
  std::function<bool()> isLooping_;
  bool started_ = false;
  bool running_ = false;
  bool ended_ = false;

  PlayingIndexesMultipleStaves meta_;
  SheetPlayerPipeMultipleStaves record_;
  int indexOfRepeatStart_ = 0;
  int indexOfNextEndingStart_ = -1;
  // Closing repeats already taken in this pass through the range: each is taken once.
  std::vector<int> takenRepeatEnds_;
  bool isInsideSlur_ = false;
  MeasurePtr measure_;
  float endingTime_ = 0.0f;
  float leftover_ = 0.0f;
  bool didPause_ = false;
  bool waiting_ = false;
  // Past the last entry of an under-filled (or empty) measure: silence until its end.
  bool pastContent_ = false;
  float carry_ = 0.0f;
  // Quarters already played past the barline (or range end), and the tempo they were counted at.
  float overshoot_ = 0.0f;
  float overshootBpm_ = 0.0f;
};

}  // namespace melodeck
