/*
 * Steps the timing of a single staff by hand, with no engine or audio, and checks when its
 * callbacks report notes, measures, pauses and restarts. A test builds a score, gives it to a
 * Driver, calls Play once and then advances time with Frame or RunFor. The Driver's callbacks
 * store what they hear with its own clock, `now`, and ExpectOnsets compares the recovered onsets
 * with those worked out from the score. Frame lengths are chosen so that notes and barlines mostly
 * fall inside a frame, where lost overshoot would add up as drift.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "player/support/PlayerScores.h"
#include "player/timing/SheetPlayerAuxiliarMultipleStaves.h"

using namespace melodeck;
using namespace player_test;

namespace {

// A played note as the callbacks report it; `onset` is the written onset recovered from the
// frame time and the shortened duration, so a run that drifts shows it.
struct Played {
  int measure;
  int note;
  double frameTime;
  double onset;
  float duration;
  bool operator==(const Played&) const = default;
};

class Driver {
 public:
  explicit Driver(ScorePtr score, int staff = 0) : score_(std::move(score)), staff_(staff) {
    it = std::make_shared<SheetPlayerAuxiliarMultipleStaves>();
    it->OnNotePlay.Add([this](int, int m, int n, float d, bool slur) {
      const Measure& measure = *score_->AllStaves[static_cast<size_t>(staff_)]->Measures[static_cast<size_t>(m)];
      // A quarter at 120 bpm is written as 0.5 s. Reported at 0.52 s with 0.48 s left to sound, it
      // gives 0.52 - (0.5 - 0.48) = 0.5 s, its onset.
      const double written = measure[n]->Length.Value * 60.0 / measure.Bpm;
      played.push_back({m, n, now, now - (written - d), d});
      slurs.push_back(slur);
    });
    it->OnNoteChange.Add([this](int, int m, int n, float) { changes.push_back({m, n}); });
    it->OnMeasureChange.Add([this](int m, float, float) { measures.push_back(m); });
    it->OnContinueAfterPause.Add([this](int m, float t, float) { continues.push_back({m, t}); });
    it->OnRangeRestart.Add([this](int) { ++restarts; });
  }

  void Play(int sm = -1, float st = -1, int em = -1, float et = -1) {
    // The run reads both flags through these functions, so a test can pause it or end its looping
    // midway. They hold `this`, so a Driver must stay where it is while its run lives.
    run = it->PlayScore(score_, staff_, sm, st, em, et, [this] { return playing; }, [this] { return looping; });
  }

  // One frame of `dt` seconds; false when the run ended.
  bool Frame(float dt) {
    // The first step passes no time: the run has to reach its first wait before Current() can take
    // an elapsed time. Notes at the start are therefore reported at 0, whatever dt is.
    if (stepped_) {
      run.Current().TimeElapsed = dt;
      now += dt;
    }
    stepped_ = true;
    return run.MoveNext();
  }

  // Frames until the run ends or `seconds` have passed; true when it ended.
  bool RunFor(double seconds, float dt) {
    const double until = now + seconds;
    // The small margin keeps rounding in the summed frames from adding one frame too many.
    while (now < until - 1e-9) {
      if (!Frame(dt)) return true;
    }
    return false;
  }

  std::vector<int> PlayedMeasures() const {
    std::vector<int> out;
    for (const auto& p : played) {
      // Note 0 opens a new entry, so a measure played twice running is listed twice. The first
      // played note opens one too, for a run that starts inside a measure.
      if (out.empty() || p.note == 0) out.push_back(p.measure);
    }
    return out;
  }

  std::shared_ptr<SheetPlayerAuxiliarMultipleStaves> it;
  StaffTimingRun run;
  bool playing = true;
  bool looping = false;
  double now = 0.0;
  std::vector<Played> played;
  std::vector<bool> slurs;
  std::vector<std::pair<int, int>> changes;
  std::vector<int> measures;
  std::vector<std::pair<int, float>> continues;
  int restarts = 0;

 private:
  ScorePtr score_;
  int staff_;
  bool stepped_ = false;
};

// The written onsets, in seconds, of every played note stay where they belong, whatever the frame.
void ExpectOnsets(const Driver& d, const std::vector<double>& expected, double frame) {
  ASSERT_EQ(d.played.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(d.played[i].onset, expected[i], 1e-3) << "note " << i;
    // Sounded in the first frame at or after its onset.
    EXPECT_GE(d.played[i].frameTime, expected[i] - 1e-3) << "note " << i;
    EXPECT_LT(d.played[i].frameTime, expected[i] + frame + 1e-3) << "note " << i;
  }
}

// Beats(4, 2.0, 1.0) gives 2, 3, 4 and 5.
std::vector<double> Beats(int count, double start = 0.0, double beat = 0.5) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) out.push_back(start + i * beat);
  return out;
}

}  // namespace

TEST(StaffTimingRun, WholeScoreKeepsExactTimeOverBarlinesForAnyFrameLength) {
  for (float dt : {0.016f, 0.0333f, 0.07f, 0.3f, 1.1f}) {
    Driver d(NumberedScore(3));
    d.Play();
    EXPECT_TRUE(d.RunFor(10.0, dt)) << dt;
    ExpectOnsets(d, Beats(12), dt);
    EXPECT_EQ(d.measures, (std::vector<int>{0, 1, 2})) << dt;
  }
}

TEST(StaffTimingRun, AnyFiniteTempoPlaysToTheEndAtATempoOfTheEditorsRange) {
  // The tempo dialog's lowest and highest, and what a score file can hold beyond them.
  struct Case {
    float bpm;
    double seconds;  // of one 4/4 measure, as played
  } cases[] = {{1.0f, 240.0},
               {500.0f, 0.48},
               {std::numeric_limits<float>::max(), 0.48},
               {1e15f, 0.48},
               {std::numeric_limits<float>::lowest(), 240.0},
               {0.0f, 240.0},
               {std::numeric_limits<float>::denorm_min(), 240.0}};
  for (const auto& c : cases) {
    auto score = NumberedScore(1);
    score->AllStaves[0]->Measures[0]->Bpm = c.bpm;
    Driver d(score);
    d.Play();
    // A frame of 1/64 s is exact in binary, so the clock gathers no rounding error over the 15360
    // frames of the 240 s cases.
    EXPECT_TRUE(d.RunFor(c.seconds + 0.1, 1.0f / 64.0f)) << c.bpm;
    EXPECT_NEAR(d.now, c.seconds, 1.0 / 64.0) << c.bpm;
    ASSERT_EQ(d.played.size(), 4u) << c.bpm;
    // The fourth note starts after three quarters of the measure, at 180 s or 0.36 s. Onsets are
    // not compared, because Driver derives them from the written Bpm, which here may differ from
    // the tempo played.
    EXPECT_NEAR(d.played[3].frameTime, c.seconds * 0.75, 1.0 / 64.0) << c.bpm;
  }
}

TEST(StaffTimingRun, OvershootOverATempoChangeIsCountedAtTheNewTempo) {
  auto score = NumberedScore(2);
  score->AllStaves[0]->Measures[1]->Bpm = 60;
  Driver d(score);
  d.Play();
  // With frames of 0.07 s the barline at 2.0 s is passed at 2.03 s. The 0.03 s left over is 0.03
  // beats at the new 60 bpm; counted at 120 it would be 0.06 and shift the later notes.
  EXPECT_TRUE(d.RunFor(10.0, 0.07f));
  std::vector<double> expected = Beats(4);
  for (double t : Beats(4, 2.0, 1.0)) expected.push_back(t);
  ExpectOnsets(d, expected, 0.07);
}

TEST(StaffTimingRun, RepeatsAndEndings) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, bool, bool, int>> signs;  // measure, start, end, ending number
    int measures;
    std::vector<int> order;
  } cases[] = {
      {"closing repeat without a start goes back to the first measure", {{1, false, true, 0}}, 3, {0, 1, 0, 1, 2}},
      {"first and second endings", {{0, true, false, 0}, {2, false, true, 1}, {3, false, false, 2}}, 4, {0, 1, 2, 0, 1, 3}},
      {"repeat section in the middle", {{1, true, false, 0}, {2, false, true, 0}}, 4, {0, 1, 2, 1, 2, 3}},
      {"two closing repeats after one start are each taken once",
       {{0, true, false, 0}, {1, false, true, 0}, {3, false, true, 0}}, 4, {0, 1, 0, 1, 2, 3, 0, 1, 2, 3}},
      {"two sections one after the other", {{0, true, true, 0}, {1, true, true, 0}}, 2, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    auto score = NumberedScore(c.measures);
    for (auto [m, start, end, ending] : c.signs) {
      auto& measure = *score->AllStaves[0]->Measures[static_cast<size_t>(m)];
      measure.HasRepeatStart = start;
      measure.HasRepeatEnd = end;
      measure.RepeatEndingNumber = ending;
    }
    Driver d(score);
    d.Play();
    EXPECT_TRUE(d.RunFor(60.0, 0.05f)) << c.name;
    // In the case of two closing repeats, the second one goes back to measure 0 as well, and on
    // that pass the repeat in measure 1 is already used up and is played through.
    EXPECT_EQ(d.PlayedMeasures(), c.order) << c.name;
    ExpectOnsets(d, Beats(static_cast<int>(c.order.size()) * 4), 0.05);
  }
}

TEST(StaffTimingRun, StartingAfterAClosingRepeatFindsTheLatestSectionStart) {
  auto score = NumberedScore(5);
  auto& m = score->AllStaves[0]->Measures;
  m[0]->HasRepeatStart = true;
  m[1]->HasRepeatEnd = true;
  m[2]->HasRepeatStart = true;
  m[4]->HasRepeatEnd = true;
  Driver d(score);
  d.Play(3, -1, -1, -1);
  EXPECT_TRUE(d.RunFor(60.0, 0.05f));
  // The start in measure 2 lies before the point where play began, yet the closing repeat must
  // find it, not the earlier one in measure 0 or the run's own start.
  EXPECT_EQ(d.PlayedMeasures(), (std::vector<int>{3, 4, 2, 3, 4}));
}

TEST(StaffTimingRun, LoopedRangeStartsOverOnTimeAndIgnoresItsClosingRepeat) {
  auto score = NumberedScore(4);
  score->AllStaves[0]->Measures[2]->HasRepeatEnd = true;
  Driver d(score);
  d.looping = true;
  d.Play(1, 2.0f, 2, -1);  // beats 3-4 of measure 1, all of measure 2: 3 seconds a pass
  EXPECT_FALSE(d.RunFor(8.9, 0.0333f));
  // Passes start over at 3.0 s and 6.0 s; the next restart, at 9.0 s, is not reached.
  EXPECT_EQ(d.restarts, 2);
  std::vector<double> expected;
  for (int pass = 0; pass < 3; ++pass) {
    for (double t : Beats(6, pass * 3.0)) expected.push_back(t);
  }
  ExpectOnsets(d, expected, 0.0333);
  // Without the loop the closing repeat is taken once more, then the run ends.
  d.looping = false;
  EXPECT_TRUE(d.RunFor(20.0, 0.0333f));
}

TEST(StaffTimingRun, RangeEndingInsideAMeasureWithAClosingRepeatEndsThere) {
  auto score = NumberedScore(3);
  score->AllStaves[0]->Measures[1]->HasRepeatEnd = true;
  for (bool looping : {false, true}) {
    Driver d(score);
    d.looping = looping;
    // The range ends after two beats, 1 s in, ahead of the repeat sign at the barline. Looping,
    // its passes begin at 0, 1 and 2 s, so 2.1 s gives at least 2 + 2 + 1 notes.
    d.Play(1, -1, 1, 2.0f);
    const bool ended = d.RunFor(2.1, 0.05f);
    EXPECT_EQ(ended, !looping);
    // Beats 1 and 2 of measure 1, then (looping) the range again.
    ASSERT_GE(d.played.size(), 2u);
    EXPECT_EQ(d.played[0].note, 0);
    EXPECT_EQ(d.played[1].note, 1);
    EXPECT_NEAR(d.played[1].duration, 0.5f, 1e-3);
    if (looping) {
      ASSERT_GE(d.played.size(), 5u);
      EXPECT_EQ(d.played[2].note, 0);
      EXPECT_NEAR(d.played[2].onset, 1.0, 1e-3);
    }
  }
}

TEST(StaffTimingRun, ZeroLengthLoopedRangeEndsTheRun) {
  Driver d(NumberedScore(2));
  d.looping = true;
  // A pass of no length uses no time, so looping over it could go round forever within one step.
  d.Play(1, 2.0f, 1, 2.0f);
  EXPECT_TRUE(d.RunFor(1.0, 0.05f));
}

TEST(StaffTimingRun, EmptyAndUnderfilledMeasuresPlayAsSilenceOfTheirLength) {
  auto score = NumberedScore(3);
  score->AllStaves[0]->Measures[1]->Notes.clear();
  // The two missing notes still count as time: the measure lasts from 4.0 to 6.0 s, and so does
  // the run.
  score->AllStaves[0]->Measures[2]->Notes.resize(2);
  Driver d(score);
  d.Play();
  EXPECT_FALSE(d.RunFor(5.9, 0.05f));
  EXPECT_TRUE(d.RunFor(0.2, 0.05f));
  std::vector<double> expected = Beats(4);
  for (double t : Beats(2, 4.0)) expected.push_back(t);
  ExpectOnsets(d, expected, 0.05);
}

TEST(StaffTimingRun, StartInsideANoteWaitsForTheNextNote) {
  Driver d(NumberedScore(2));
  d.Play(0, 0.5f, -1, -1);
  EXPECT_TRUE(d.RunFor(10.0, 0.05f));
  ASSERT_FALSE(d.changes.empty());
  EXPECT_EQ(d.changes.front(), (std::pair<int, int>{0, 1}));
  // From beat 0.5 to the next note at beat 1 is half a beat, 0.25 s.
  EXPECT_NEAR(d.played.front().onset, 0.25, 1e-3);
  EXPECT_EQ(d.played.size(), 7u);
}

TEST(StaffTimingRun, PauseConsumesNoTimeAndResumeFindsTheNoteAgain) {
  Driver d(NumberedScore(2));
  d.Play();
  d.RunFor(0.7, 0.05f);  // inside the second beat
  d.playing = false;
  d.RunFor(3.0, 0.05f);
  EXPECT_EQ(d.played.size(), 2u);
  d.playing = true;
  d.RunFor(0.05, 0.05f);
  ASSERT_EQ(d.continues.size(), 1u);
  EXPECT_EQ(d.continues[0].first, 0);
  // The position is 0.7 s at 120 bpm, or beat 1.4: the three paused seconds, which `now` goes on
  // counting, do not move it.
  EXPECT_NEAR(d.continues[0].second, 1.4f, 1e-3);
  EXPECT_EQ(d.played.size(), 2u);  // the interrupted note is not restarted
  EXPECT_TRUE(d.RunFor(10.0, 0.05f));
  ASSERT_EQ(d.played.size(), 8u);
  EXPECT_NEAR(d.played[2].frameTime, 1.0 + 3.0, 0.06);  // the third beat, three paused seconds later
}

TEST(StaffTimingRun, ForcedRecheckOnANoteStartKeepsThatNote) {
  Driver d(NumberedScore(2));
  d.Play();
  d.Frame(0.05f);  // the first note starts at exactly 0
  // The position is exactly 0, on a note already struck. Finding it again must neither strike it
  // twice nor skip ahead to the next one.
  d.it->ForceFixEverything();
  EXPECT_TRUE(d.RunFor(10.0, 0.05f));
  ExpectOnsets(d, Beats(8), 0.05);
}

TEST(StaffTimingRun, RecheckKeepsThePositionAndSeesAppendedMeasures) {
  auto score = NumberedScore(2);
  Driver d(score);
  d.Play();
  d.RunFor(2.6, 0.05f);
  auto& staff = *score->AllStaves[0];
  staff.Measures.push_back(Measure::Copy(*staff.Measures[1]));
  d.it->ForceFixEverything();
  d.Frame(0.05f);
  EXPECT_EQ(d.it->MeasureIndex(), 1);
  // Play left the end of the range open, so it follows the score's new last measure.
  EXPECT_EQ(d.it->PlayingIndexes().EndMeasureIndex, 2);
  EXPECT_TRUE(d.RunFor(10.0, 0.05f));
  ExpectOnsets(d, Beats(12), 0.05);
}

TEST(StaffTimingRun, RecheckAfterMeasuresWereRemovedCutsThePosition) {
  auto score = NumberedScore(3);
  Driver d(score);
  d.Play();
  d.RunFor(4.6, 0.05f);  // inside measure 2
  score->AllStaves[0]->Measures.pop_back();
  d.it->ForceFixEverything();
  const size_t before = d.played.size();
  // The position is cut to the last measure, keeping its time (beat 2 of 4): two beats remain.
  EXPECT_TRUE(d.RunFor(2.0, 0.05f));
  // The cut position is beat 1.2 of measure 1, so its last two notes are still to come.
  ASSERT_EQ(d.played.size(), before + 2);
  EXPECT_EQ(d.played.back().measure, 1);
  EXPECT_EQ(d.played.back().note, 3);
}

TEST(StaffTimingRun, KeyboardStepsStayInsideTheRange) {
  Driver d(NumberedScore(4));
  d.Play(1, -1, 2, -1);
  d.RunFor(0.3, 0.05f);
  d.it->ChangeMeasure(true);
  // A step is carried out by the next frame; a frame of 0 s does that without moving time on.
  d.Frame(0.0f);
  d.it->ChangeMeasure(true);  // at the range end: the measure starts again
  d.Frame(0.0f);
  d.it->ChangeMeasure(false);
  d.Frame(0.0f);
  EXPECT_EQ(d.measures, (std::vector<int>{1, 2, 2, 1}));
}

TEST(StaffTimingRun, RangeChangesAreTakenAtTheNextStep) {
  Driver d(NumberedScore(4));
  std::vector<PlayingIndexesMultipleStaves> ranges;
  d.it->OnChangePlayingIndexes.Add([&](PlayingIndexesMultipleStaves r) { ranges.push_back(r); });
  d.Play();
  d.RunFor(0.3, 0.05f);
  d.it->ChangePlayingEndIndex(1, 1.0f);
  d.Frame(0.05f);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges.back(), (PlayingIndexesMultipleStaves{0, 0.0f, 1, 1.0f}));
  EXPECT_TRUE(d.RunFor(10.0, 0.05f));
  // Four notes of measure 0 and the one before beat 1 of measure 1.
  EXPECT_EQ(d.played.size(), 5u);
}

TEST(StaffTimingRun, SlurFlagsFollowTheNotes) {
  auto score = NumberedScore(1);
  auto& notes = score->AllStaves[0]->Measures[0]->Notes;
  notes[1]->IsStartOfSlur = true;
  notes[2]->IsEndOfSlur = true;
  notes[2]->IsStartOfSlur = true;
  notes[3]->IsEndOfSlur = true;
  Driver d(score);
  d.Play();
  d.RunFor(3.0, 0.05f);
  // The flag is true where a slur leads on to the next note. Note 2 ends one slur and starts
  // another, so it is true; note 3 only ends one.
  EXPECT_EQ(d.slurs, (std::vector<bool>{false, true, true, false}));
}

TEST(StaffTimingRun, WaitsWhileNotPlayingAndSeesTheRangeAtOnce) {
  Driver d(NumberedScore(2));
  std::vector<PlayingIndexesMultipleStaves> ranges;
  d.it->OnChangePlayingIndexes.Add([&](PlayingIndexesMultipleStaves r) { ranges.push_back(r); });
  d.playing = false;
  d.Play(5, 1.0f, -1, -1);  // past the end: the start falls back to the score's start
  d.RunFor(1.0, 0.05f);
  EXPECT_TRUE(d.played.empty());
  ASSERT_EQ(ranges.size(), 1u);
  // The start's beat is dropped along with its measure, and the open end becomes beat 4 of the
  // last measure.
  EXPECT_EQ(ranges[0], (PlayingIndexesMultipleStaves{0, 0.0f, 1, 4.0f}));
  d.playing = true;
  d.now = 0.0;
  EXPECT_TRUE(d.RunFor(10.0, 0.05f));
  EXPECT_EQ(d.played.size(), 8u);
}
