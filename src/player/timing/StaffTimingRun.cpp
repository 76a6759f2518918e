/*
 * Walks one staff as a resumable state machine. Each MoveNext picks an entry state by whether the
 * run is new, waiting or under way, and Run then follows states until one yields for the frame or
 * ends the run. The position and range live in the shared owner, while this run keeps the
 * requested range, the time left to the next event and the repeat state. leftover_ may go below
 * zero when a frame passes an event; carry_ and overshoot_ take that excess into the next note or
 * measure, so long frames cause no drift.
 */
#include "player/timing/StaffTimingRun.h"

#include <algorithm>
#include <cmath>

#include "player/timing/SheetPlayerAuxiliarMultipleStaves.h"
#include "score/TempoRange.h"

namespace melodeck {

namespace {
// Tolerance in quarter notes for comparing times that are sums of many small float steps.
constexpr float kEps = 1e-4f;
bool Same(float a, float b) { return std::fabs(a - b) < kEps; }
// Time is counted at a tempo of the editor's range, so any finite tempo plays to its end.
float PlayedBpm(const Measure& measure) { return TempoRange::Clamp(measure.Bpm); }
}  // namespace

StaffTimingRun::StaffTimingRun(std::shared_ptr<SheetPlayerAuxiliarMultipleStaves> owner, ScorePtr score,
                               int staffIndexInScore, PlayingIndexesMultipleStaves requested,
                               std::function<bool()> isPlaying, std::function<bool()> isLooping)
    : owner_(std::move(owner)),
      score_(std::move(score)),
      staff_(staffIndexInScore),
      isPlaying_(std::move(isPlaying)),
      isLooping_(std::move(isLooping)),
      meta_(requested) {}

// ---- the model as the run sees it ----

const Staff* StaffTimingRun::OwnStaff() const {
  // A missing score or an index outside it gives null, which MeasureCount turns into 0 and so ends
  // the run.
  if (!score_ || staff_ < 0 || staff_ >= static_cast<int>(score_->AllStaves.size())) return nullptr;
  return score_->AllStaves[static_cast<size_t>(staff_)].get();
}

// Staff 0 decides the repeats and the limits of the position for every staff, so that all runs
// over a score take the same jumps.
const Staff* StaffTimingRun::FirstStaff() const {
  if (!score_ || score_->AllStaves.empty()) return nullptr;
  return score_->AllStaves[0].get();
}

int StaffTimingRun::MeasureCount() const {
  const Staff* staff = OwnStaff();
  return staff != nullptr ? static_cast<int>(staff->Measures.size()) : 0;
}

float StaffTimingRun::LengthOf(int measureIndex) const {
  const Staff* staff = OwnStaff();
  // An index outside the staff has length 0, so callers may pass -1 for an empty staff.
  if (staff == nullptr || measureIndex < 0 || measureIndex >= static_cast<int>(staff->Measures.size())) return 0.0f;
  return staff->Measures[static_cast<size_t>(measureIndex)]->TimeSignature.Length();
}

float StaffTimingRun::FirstStaffLengthOf(int measureIndex) const {
  const Staff* staff = FirstStaff();
  if (staff == nullptr || measureIndex < 0 || measureIndex >= static_cast<int>(staff->Measures.size())) return 0.0f;
  return staff->Measures[static_cast<size_t>(measureIndex)]->TimeSignature.Length();
}

// ---- range operations ----

void StaffTimingRun::BoundsFix(PlayingIndexesMultipleStaves& range) const {
  // Fits a requested range to the present score, keeping -1 as the open form. With 4 measures, a
  // start at measure 6 becomes fully open, and an end at measure 9 becomes the last measure at its
  // full length.
  const int n = MeasureCount();
  if (range.StartMeasureIndex > n - 1) {
    range.StartMeasureIndex = -1;
    range.StartMeasureTime = -1.0f;
  } else {
    // An open index stands for measure 0 here, so its time is still held to a real measure's
    // length.
    const int k = range.StartMeasureIndex < 0 ? 0 : range.StartMeasureIndex;
    range.StartMeasureTime = std::min(range.StartMeasureTime, LengthOf(k));
  }
  if (range.EndMeasureIndex > n - 1) {
    range.EndMeasureIndex = -1;
    range.EndMeasureTime = LengthOf(n - 1);
  } else {
    const int k = range.EndMeasureIndex < 0 ? n - 1 : range.EndMeasureIndex;
    // An end time past the measure becomes open: 6 in a measure of 4 quarters turns into -1. The
    // tolerance spares an end that is over by rounding alone.
    if (range.EndMeasureTime > LengthOf(k) + kEps) range.EndMeasureTime = -1.0f;
  }
}

// Turns bounds that coincide with the score's own into -1, so they follow the score when it
// changes. With 4 measures of 4 quarters, (0, 0) to (3, 4) becomes all -1; if the score grows to 6
// measures, Resolve then ends the range at measure 5.
void StaffTimingRun::ToMetaForm(PlayingIndexesMultipleStaves& range) const {
  const int n = MeasureCount();
  if (range.StartMeasureIndex == 0) range.StartMeasureIndex = -1;
  if (range.StartMeasureTime >= 0.0f && Same(range.StartMeasureTime, 0.0f)) range.StartMeasureTime = -1.0f;
  int k = range.EndMeasureIndex;
  // k keeps the real index after the field is opened, because the length test below needs it.
  if (k + 1 == n) {
    range.EndMeasureIndex = -1;
  } else if (k == -1) {
    k = n - 1;
  }
  if (range.EndMeasureTime >= 0.0f && Same(range.EndMeasureTime, FirstStaffLengthOf(k))) range.EndMeasureTime = -1.0f;
}

// Replaces each -1 with a real index or time. The end index is settled first, since an open end
// time is the length of that measure.
PlayingIndexesMultipleStaves StaffTimingRun::Resolve(const PlayingIndexesMultipleStaves& range) const {
  PlayingIndexesMultipleStaves resolved;
  resolved.StartMeasureIndex = range.StartMeasureIndex < 0 ? 0 : range.StartMeasureIndex;
  resolved.StartMeasureTime = range.StartMeasureTime < 0.0f ? 0.0f : range.StartMeasureTime;
  resolved.EndMeasureIndex = range.EndMeasureIndex < 0 ? MeasureCount() - 1 : range.EndMeasureIndex;
  resolved.EndMeasureTime = range.EndMeasureTime < 0.0f ? LengthOf(resolved.EndMeasureIndex) : range.EndMeasureTime;
  return resolved;
}

// Adds up the range's length: from (2, 1) to (4, 2) in measures of 4 quarters it is 4 - 1 + 2,
// plus 4 for measure 3, so 9. RangeEnd relies on this, as looping over an empty range would keep
// Run from ever yielding.
bool StaffTimingRun::RangeIsEmpty() const {
  const auto& r = owner_->playingIndexes;
  if (r.StartMeasureIndex > r.EndMeasureIndex) return true;
  if (r.StartMeasureIndex == r.EndMeasureIndex) return r.EndMeasureTime - r.StartMeasureTime < kEps;
  float length = LengthOf(r.StartMeasureIndex) - r.StartMeasureTime + r.EndMeasureTime;
  for (int k = r.StartMeasureIndex + 1; k < r.EndMeasureIndex; ++k) length += LengthOf(k);
  return length < kEps;
}

// Finds the note at `time` and how long to wait for the next event. For notes of 1, 2 and 1
// quarters, time 2 lies inside note 1 with 1 quarter left, so the result is index 1, leftover 1,
// waiting. Exactly at time 1, note 1 is either due now with leftover 0 or, if onStartIsSounding,
// waited out for its 2 quarters.
StaffTimingRun::NoteAt StaffTimingRun::CalculateNoteIndex(const Measure& measure, float time,
                                                          bool onStartIsSounding) const {
  const auto& r = owner_->playingIndexes;
  const float measureEnd = r.StartMeasureIndex == r.EndMeasureIndex ? r.EndMeasureTime
                                                                    : measure.TimeSignature.Length();
  NoteAt at;
  float t = 0.0f;
  for (int i = 0; i < measure.Count(); ++i) {
    if (Same(time, t)) {
      // Not waiting means NoteStep will start this note and report it.
      if (!onStartIsSounding) return {i, 0.0f, false};
      // Already sounding from its start: wait out the whole note.
      const float end = i + 1 < measure.Count() ? t + measure[i]->Length.Value : measureEnd;
      return {i, end - time, true};
    }
    if (time < t) return {i - 1, t - time, true};
    // Holds for the last note if the loop runs out: its wait lasts to the measure's or range's
    // end, not just its written length.
    at = {i, measureEnd - time, true};
    t += measure[i]->Length.Value;
  }
  return at;
}

// Fits range and position to a score or range that may have changed, then reports both. `keep` is
// set for a run under way, whose measure and remaining wait must be rebuilt; before the start,
// MeasureStart sets those.
void StaffTimingRun::FixEverything(bool keep) {
  auto& it = *owner_;
  BoundsFix(meta_);
  it.playingIndexes = Resolve(meta_);
  const Staff* first = FirstStaff();
  const int lastOfFirst = first != nullptr ? static_cast<int>(first->Measures.size()) - 1 : -1;
  // The inner minimum can be -1 for an empty first staff, so the outer bound brings it back to 0.
  it.measureIndex = std::max(0, std::min(it.measureIndex, lastOfFirst));
  const float limit =
      it.measureIndex == it.playingIndexes.EndMeasureIndex ? it.playingIndexes.EndMeasureTime
                                                           : FirstStaffLengthOf(it.measureIndex);
  if (it.timeInMeasure > limit) it.timeInMeasure = limit;
  const Staff* staff = OwnStaff();
  // This staff may have fewer measures than the first; then there is no note to find and neither
  // callback is called.
  if (staff == nullptr || it.measureIndex >= static_cast<int>(staff->Measures.size())) return;
  MeasurePtr measure = staff->Measures[static_cast<size_t>(it.measureIndex)];
  // A note starting exactly here counts as already sounding, so the re-check does not start it
  // twice.
  const NoteAt at = CalculateNoteIndex(*measure, it.timeInMeasure, true);
  it.noteIndexInMeasure = std::max(0, at.index);
  if (keep) {
    measure_ = measure;
    leftover_ = at.leftover;
    waiting_ = at.waiting;
    pastContent_ = false;
  }
  it.OnChangePlayingIndexes(it.playingIndexes);
  it.OnChangeCurrentPlayingNote(staff_, it.measureIndex, it.noteIndexInMeasure, it.timeInMeasure);
}

// ---- steps ----

bool StaffTimingRun::MoveNext() {
  if (ended_ || !owner_) return false;
  // Tested at every step, so a staff that loses its measures during play ends the run instead of
  // being indexed.
  if (MeasureCount() == 0) {
    ended_ = true;
    return false;
  }
  Next next;
  if (!started_) {
    started_ = true;
    // Range set-up and the first wait share one step, so a run that may play at once starts its
    // first note now.
    FirstStep();
    next = WaitingToStart();
  } else if (!running_) {
    next = WaitingToStart();
  } else {
    next = LaterStep();
  }
  next = Run(next);
  if (next == Next::End) {
    ended_ = true;
    return false;
  }
  return true;
}

// Handles every event that falls due in one frame. Take notes of 0.5 quarters and a frame of 1.2:
// leftover_ goes from 0.5 to -0.7, the next note brings it to -0.2 and the one after to 0.3, which
// yields. Two notes have started in that frame.
StaffTimingRun::Next StaffTimingRun::Run(Next next) {
  while (true) {
    switch (next) {
      case Next::Check:
        // Time remains before the next event, so the rest waits for the next frame.
        if (leftover_ > kEps) return Next::Yield;
        next = NextEvent();
        break;
      case Next::NextEvent:
        next = NextEvent();
        break;
      case Next::NoteStep4:
        // timeInMeasure + carry_ is when the event was due, not where the frame ended. At time 4.1
        // with carry -0.1 it was due at 4, the end of a 4-quarter measure, so the measure ends and
        // no note starts.
        next = owner_->timeInMeasure + carry_ + kEps < LengthOf(owner_->measureIndex) ? Next::Note : Next::MeasureEnd;
        break;
      case Next::Note:
        next = NoteStep();
        break;
      case Next::MeasureEnd:
        next = MeasureEnd();
        break;
      case Next::MeasureStart:
        next = MeasureStart();
        break;
      case Next::RangeEnd:
        next = RangeEnd();
        break;
      case Next::Yield:
      case Next::End:
        return next;
    }
  }
}

// The bounds are fixed before the open form is made, as ToMetaForm looks up the length of the end
// measure.
void StaffTimingRun::FirstStep() {
  BoundsFix(meta_);
  ToMetaForm(meta_);
  owner_->playingIndexes = Resolve(meta_);
  owner_->OnChangePlayingIndexes(owner_->playingIndexes);
  record_ = {};
}

// Holds the run at the start until playing is allowed. Forced re-checks are still honoured while
// waiting, so a listener sees the corrected range before any note sounds.
StaffTimingRun::Next StaffTimingRun::WaitingToStart() {
  auto& it = *owner_;
  if (!isPlaying_()) {
    if (it.forceFixEverything) FixEverything(false);
    it.forceFixEverything = false;
    return Next::Yield;
  }
  if (it.forceFixEverything) FixEverything(false);
  it.forceFixEverything = false;
  indexOfRepeatStart_ = 0;
  indexOfNextEndingStart_ = -1;
  const Staff* staff = OwnStaff();
  for (int k = it.playingIndexes.StartMeasureIndex - 1; k >= 0; --k) {
    const Measure& m = *staff->Measures[static_cast<size_t>(k)];
    if (m.HasRepeatEnd) break;
    if (m.HasRepeatStart) indexOfRepeatStart_ = k;
  }
  isInsideSlur_ = false;
  it.measureIndex = it.playingIndexes.StartMeasureIndex;
  overshoot_ = 0.0f;
  // From now on MoveNext goes to LaterStep, even while playback is paused.
  running_ = true;
  return Next::MeasureStart;
}

StaffTimingRun::Next StaffTimingRun::LaterStep() {
  auto& it = *owner_;
  // Taken before the pause test, so a measure change also works while paused. The flag stays set
  // for NextEvent and MeasureEnd to see.
  if (it.forceChangePlayingMeasure) return Next::NextEvent;
  // A new range replaces the request before the re-check, which then covers a forced re-check as
  // well.
  if (it.forceChangeMetaIndexes) {
    meta_ = *it.forceChangeMetaIndexes;
    it.forceChangeMetaIndexes.reset();
    FixEverything(true);
  } else if (it.forceFixEverything) {
    FixEverything(true);
  }
  it.forceFixEverything = false;
  if (!isPlaying_()) {
    // Paused: nothing is consumed and nothing falls due.
    didPause_ = true;
    return Next::Yield;
  }
  if (!didPause_) {
    // Turns seconds into quarter notes: 0.02 seconds at 120 a minute is 0.04. The same amount
    // leaves leftover_ and enters timeInMeasure, so their sum, the time the next event is due,
    // does not move.
    const float q = measure_ ? record_.TimeElapsed * PlayedBpm(*measure_) / 60.0f : 0.0f;
    leftover_ -= q;
    it.timeInMeasure += q;
    return Next::Check;
  }
  // The first step after a pause does not count its frame time; NextEvent resumes from the stored
  // position.
  return Next::NextEvent;
}

// Chooses what follows once the wait is over: a forced measure change, a resume after a pause, the
// range's end or the next note.
StaffTimingRun::Next StaffTimingRun::NextEvent() {
  auto& it = *owner_;
  if (it.forceChangePlayingMeasure) return Next::MeasureEnd;
  if (didPause_) {
    it.OnContinueAfterPause(it.measureIndex, it.timeInMeasure, endingTime_);
    // The position is looked up again because notes may have changed during the pause. A note
    // starting exactly here is played; one already begun is only waited out.
    const NoteAt at = CalculateNoteIndex(*measure_, it.timeInMeasure, false);
    it.noteIndexInMeasure = std::max(0, at.index);
    leftover_ = at.leftover;
    waiting_ = at.waiting;
    pastContent_ = false;
    carry_ = 0.0f;
    return Next::NoteStep4;
  }
  // The wait has run out, so this is zero or the negative time by which the frame passed the
  // event, apart from the tolerance.
  carry_ = leftover_;
  if (it.noteIndexInMeasure < measure_->Count() - 1) {
    ++it.noteIndexInMeasure;
  } else {
    // The index stays on the last note; this flag tells NoteStep that the rest of the measure is
    // silence.
    pastContent_ = true;
  }
  waiting_ = false;
  const auto& r = it.playingIndexes;
  // The event falls due at the time the last note ended, which a long frame may have passed.
  if (it.measureIndex == r.EndMeasureIndex && r.EndMeasureTime <= it.timeInMeasure + carry_ + kEps) {
    // A closing repeat is taken only where the range ends with its measure.
    if (!measure_->HasRepeatEnd || r.EndMeasureTime < LengthOf(it.measureIndex) - kEps) {
      // Time played past the range's end is kept for a loop: stopping at 2.6 with the end at 2.5
      // carries 0.1 to the restart.
      overshoot_ = it.timeInMeasure - r.EndMeasureTime;
      overshootBpm_ = PlayedBpm(*measure_);
      return Next::RangeEnd;
    }
  }
  return Next::NoteStep4;
}

// Sets leftover_ to the time until the next event and, unless waiting or in silence, reports the
// note that starts. No wait reaches past the range's end.
StaffTimingRun::Next StaffTimingRun::NoteStep() {
  auto& it = *owner_;
  const auto& r = it.playingIndexes;
  const bool inEndMeasure = it.measureIndex == r.EndMeasureIndex;
  if (waiting_) {
    if (inEndMeasure && it.timeInMeasure + leftover_ > r.EndMeasureTime - kEps) {
      leftover_ = r.EndMeasureTime - it.timeInMeasure;
    }
  } else if (pastContent_ || measure_->Count() == 0) {
    // Nothing written here: silence to the measure's (or range's) end.
    const float limit = inEndMeasure ? std::min(r.EndMeasureTime, LengthOf(it.measureIndex)) : LengthOf(it.measureIndex);
    // timeInMeasure already includes the frame's excess, so carry_ is not added here.
    leftover_ = limit - it.timeInMeasure;
  } else {
    const Note& note = *(*measure_)[it.noteIndexInMeasure];
    const float length = note.Length.Value;
    // carry_ + length + timeInMeasure is the note's end. A note of 1 quarter due at 2 but reached
    // at 2.2 has carry -0.2 and ends at 3; if the range ends at 2.5, it is cut to 0.3.
    if (inEndMeasure && carry_ + length + it.timeInMeasure > r.EndMeasureTime - kEps) {
      leftover_ = r.EndMeasureTime - it.timeInMeasure;
    } else {
      leftover_ = carry_ + length;
    }
    it.OnNoteChange(staff_, it.measureIndex, it.noteIndexInMeasure, it.timeInMeasure);
    it.OnChangeCurrentPlayingNote(staff_, it.measureIndex, it.noteIndexInMeasure, it.timeInMeasure);
    if (!note.IsRest) {
      // End is handled before start, so a note that closes one slur and opens another counts as
      // inside the new one, while a note that only closes a slur is reported as outside.
      if (note.IsEndOfSlur) isInsideSlur_ = false;
      if (note.IsStartOfSlur) isInsideSlur_ = true;
      // The duration comes from leftover_, so a note started late still ends on time: 0.3 quarters
      // at 120 a minute is 0.15 seconds.
      it.OnNotePlay(staff_, it.measureIndex, it.noteIndexInMeasure, leftover_ * 60.0f / PlayedBpm(*measure_),
                    isInsideSlur_);
    }
  }
  didPause_ = false;
  return Next::Check;
}

// Sends the position back at a closing repeat the first time it is met. With a repeat from 2 to 5,
// the end of measure 5 sets the index to 1, which MeasureEnd raises to 2, and remembers 6 as the
// next ending. The second time, 5 is in takenRepeatEnds_ and play goes on to 6.
void StaffTimingRun::ApplyRepeatRule() {
  auto& it = *owner_;
  const Staff* first = FirstStaff();
  if (first == nullptr || it.measureIndex >= static_cast<int>(first->Measures.size())) return;
  const Measure& m = *first->Measures[static_cast<size_t>(it.measureIndex)];
  if (m.HasRepeatStart) indexOfRepeatStart_ = it.measureIndex;
  // At the end of a looped range the loop itself goes back, so the repeat is not taken as well.
  if (!m.HasRepeatEnd || (isLooping_() && it.measureIndex == it.playingIndexes.EndMeasureIndex)) return;
  if (std::find(takenRepeatEnds_.begin(), takenRepeatEnds_.end(), it.measureIndex) == takenRepeatEnds_.end()) {
    takenRepeatEnds_.push_back(it.measureIndex);
    indexOfNextEndingStart_ = it.measureIndex + 1;
    it.measureIndex = indexOfRepeatStart_ - 1;
    isInsideSlur_ = false;
  } else {
    indexOfNextEndingStart_ = -1;
  }
}

StaffTimingRun::Next StaffTimingRun::MeasureEnd() {
  auto& it = *owner_;
  if (it.forceChangePlayingMeasure) {
    // ChangeMeasure has already set the index, so neither the repeat rule nor the increment
    // applies, and no excess time is carried over.
    it.forceChangePlayingMeasure = false;
    overshoot_ = 0.0f;
  } else {
    // Reaching 4.1 in a measure of 4 quarters leaves 0.1 for the next one. The tempo is stored
    // with it, since the next measure may have another.
    overshoot_ = it.timeInMeasure - LengthOf(it.measureIndex);
    overshootBpm_ = PlayedBpm(*measure_);
    ApplyRepeatRule();
    ++it.measureIndex;
  }
  measure_.reset();
  return Next::MeasureStart;
}

// Enters the measure at measureIndex, or goes to RangeEnd when it lies past the range or the
// staff. It reports the measure, then sets up the wait so that NoteStep4 sees the measure's
// nominal start time.
StaffTimingRun::Next StaffTimingRun::MeasureStart() {
  auto& it = *owner_;
  const auto& r = it.playingIndexes;
  const Staff* staff = OwnStaff();
  while (true) {
    if (it.measureIndex > r.EndMeasureIndex || it.measureIndex >= static_cast<int>(staff->Measures.size())) {
      return Next::RangeEnd;
    }
    measure_ = staff->Measures[static_cast<size_t>(it.measureIndex)];
    // On the second pass of a repeat, numbered endings are skipped: after a repeat ending at 5, a
    // measure with an ending number jumps to 6. Clearing the mark lets measure 6 play even if it
    // is numbered too.
    if (measure_->RepeatEndingNumber > 0 && indexOfNextEndingStart_ != -1) {
      it.measureIndex = indexOfNextEndingStart_;
      indexOfNextEndingStart_ = -1;
      continue;
    }
    break;
  }
  const float start = it.measureIndex == r.StartMeasureIndex ? r.StartMeasureTime : 0.0f;
  endingTime_ = it.measureIndex == r.EndMeasureIndex ? r.EndMeasureTime : LengthOf(it.measureIndex);
  it.OnMeasureChange(it.measureIndex, start, endingTime_);
  // Time already played past the barline, counted again at this measure's tempo.
  float already = 0.0f;
  if (overshoot_ != 0.0f && overshootBpm_ > 0.0f) {
    // Keeps the seconds equal across a tempo change: 0.1 quarters at 120 is 0.05 seconds, which at
    // 60 is 0.05 quarters.
    already = overshoot_ * PlayedBpm(*measure_) / overshootBpm_;
  }
  overshoot_ = 0.0f;
  leftover_ = 0.0f;
  waiting_ = false;
  pastContent_ = false;
  if (it.measureIndex == r.StartMeasureIndex) {
    const NoteAt at = CalculateNoteIndex(*measure_, start, false);
    it.noteIndexInMeasure = std::max(0, at.index);
    // A range may start inside a note, which is then waited out without being sounded. Starting at
    // 1.5 in notes of 1, 2 and 1 quarters leaves 1.5, or 1.4 if 0.1 has already been played.
    leftover_ = at.waiting ? at.leftover - already : at.leftover;
    waiting_ = at.waiting;
  } else {
    it.noteIndexInMeasure = 0;
  }
  it.timeInMeasure = start + already;
  // Cancels the excess just added to timeInMeasure, so the first note counts as due at `start` and
  // ends on time.
  carry_ = -already;
  return Next::NoteStep4;
}

// Ends the run or starts the range over. overshoot_ is left alone so that MeasureStart can carry
// it into the new pass.
StaffTimingRun::Next StaffTimingRun::RangeEnd() {
  if (!isLooping_() || RangeIsEmpty()) return Next::End;
  auto& it = *owner_;
  it.measureIndex = it.playingIndexes.StartMeasureIndex;
  // Forgetting the repeats taken lets each pass of the loop play them again.
  takenRepeatEnds_.clear();
  it.OnRangeRestart(staff_);
  return Next::MeasureStart;
}

}  // namespace melodeck
