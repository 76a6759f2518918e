/*
 * Checks how a measure turns spans of time into notes and rests that can be written down, and the
 * edits that depend on it: filling, replacing, cutting and splitting. Times count in quarter
 * notes, so 4/4 holds 4 and 6/8 holds 3. A span is divided along the beats into single figures,
 * and when a note is divided its pieces are tied together. Most tests compare the resulting values
 * first, then the figures, ties and slurs, and often whether the measure as a whole is still
 * valid.
 */
#include <gtest/gtest.h>

#include "score/LengthTypeExtensions.h"
#include "score/Measure.h"
#include "score/support/ScoreBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

const Pitch C4(4, 0, 0);
const Pitch E4(4, 2, 0);

// The size check is fatal but returns from this helper alone, not from the test that called it. A
// test that goes on to index the pieces needs its own ASSERT on the count.
void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "piece " << i;
}

// Every piece is written with a figure that lasts its value, no longer than a dotted whole.
void ExpectWrittenFigures(const std::vector<NotePtr>& notes) {
  for (const auto& n : notes) {
    EXPECT_NEAR(n->Length.GetExpectedLength(), n->Length.Value, Measure::Eps) << n->Length.ToString();
    // Length types are ordered by duration, so comparing their numbers compares figures. A dotted
    // whole lasts 6 but still has type Whole, which is why it passes.
    EXPECT_LE(static_cast<int>(n->Length.Type), static_cast<int>(LengthType::Whole));
  }
}

TEST(MeasureLayoutTest, WorkedRestLayouts) {
  struct Case { int n, beat; float from, to; std::vector<float> rests; };
  // Pieces grow as the time reaches stronger positions: in 4/4 from 0.5, an eighth gets to beat 1,
  // a quarter to the middle at 2 and a half to the barline. In 6/8 from 0.5, two eighths reach 1.5
  // and a dotted quarter does the rest. An empty or reversed span, such as 2 to 2 or 3 to 2, gives
  // no pieces.
  const Case cases[] = {
      {4, 4, 0, 4, {4}},           {4, 4, 0.5f, 4, {0.5f, 1, 2}}, {4, 4, 0.25f, 4, {0.25f, 0.5f, 1, 2}},
      {4, 4, 0.75f, 4, {0.25f, 1, 2}}, {4, 4, 1.5f, 4, {0.5f, 2}}, {4, 4, 3, 4, {1}},
      {4, 4, 0, 1.5f, {1, 0.5f}},  {4, 4, 0, 1.75f, {1, 0.5f, 0.25f}}, {4, 4, 0, 2.5f, {2, 0.5f}},
      {3, 4, 1, 3, {1, 1}},        {6, 8, 0.5f, 3, {0.5f, 0.5f, 1.5f}}, {12, 8, 0, 6, {6}},
      {8, 4, 0, 8, {4, 4}},        {4, 4, 2, 2, {}},              {4, 4, 3, 2, {}},
      // A start a hair below a beat counts as the beat.
      {4, 4, 0.99999f, 4, {1, 2}},
      // Values no single figure writes are split into figures that add up to them.
      {15, 16, 0, 3.75f, {3, 0.75f}}, {11, 8, 0, 5.5f, {4, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.beat) + " " + std::to_string(c.from) + " -> " +
                 std::to_string(c.to));
    auto measure = MakeMeasure(TimeSignature(c.n, c.beat), {});
    std::vector<NotePtr> rests;
    // A null template asks for rests. The call is expected to succeed for empty spans as well, so
    // true doesn't mean that something was added.
    EXPECT_TRUE(measure->DivideTimeIntoNotes(c.from, c.to, rests, nullptr));
    ExpectValues(Values(rests), c.rests);
    ExpectWrittenFigures(rests);
    for (const auto& r : rests) EXPECT_TRUE(r->IsRest);
  }
}

TEST(MeasureLayoutTest, TiedPiecesKeepTheTemplatesOuterFlags) {
  auto measure = MakeMeasure(TimeSignature(4, 4), {});
  NotePtr chord = MakeChord(3.5f, {E4, C4});
  // Sets both slur ends on the chord and different ties on its two sub-notes, so that a flag
  // copied to the wrong piece or sub-note shows up.
  chord->IsStartOfSlur = chord->IsEndOfSlur = true;
  chord->ChordNotes[0]->IsEndOfTie = true;
  chord->ChordNotes[1]->IsStartOfTie = true;
  std::vector<NotePtr> pieces;
  // The chord lasts 3.5 and is laid out from 0.5, giving 0.5 up to beat 1, then 1, then 2.
  measure->DivideTimeIntoNotes(0.5f, 4, pieces, chord.get());
  ExpectValues(Values(pieces), {0.5f, 1, 2});
  ASSERT_EQ(pieces.size(), 3u);
  // The slur must still cover the same music: it starts on the first piece and ends on the last. A
  // middle piece carrying either flag would cut it in two.
  EXPECT_TRUE(pieces[0]->IsStartOfSlur);
  EXPECT_FALSE(pieces[0]->IsEndOfSlur);
  EXPECT_TRUE(pieces[2]->IsEndOfSlur);
  EXPECT_FALSE(pieces[1]->IsStartOfSlur || pieces[1]->IsEndOfSlur);
  // Sub-note 0 was tied in, sub-note 1 ties out; inner joints are tied both ways.
  EXPECT_TRUE(pieces[0]->ChordNotes[0]->IsEndOfTie);
  EXPECT_FALSE(pieces[0]->ChordNotes[1]->IsEndOfTie);
  EXPECT_TRUE(pieces[2]->ChordNotes[1]->IsStartOfTie);
  EXPECT_FALSE(pieces[2]->ChordNotes[0]->IsStartOfTie);
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(pieces[0]->ChordNotes[k]->IsStartOfTie);
    EXPECT_TRUE(pieces[1]->ChordNotes[k]->IsStartOfTie && pieces[1]->ChordNotes[k]->IsEndOfTie);
    EXPECT_TRUE(pieces[2]->ChordNotes[k]->IsEndOfTie);
  }
  // Pieces own copies of the sub-notes; sharing them would let a change to one piece alter the
  // template and its siblings.
  EXPECT_NE(pieces[0]->ChordNotes[0], chord->ChordNotes[0]);
  // A chord keeps its pitches in ChordNotes, so a piece must not have a pitch of its own besides.
  EXPECT_FALSE(pieces[1]->IsChord() && pieces[1]->Pitch.has_value());
}

TEST(MeasureLayoutTest, IntervalStarts) {
  EXPECT_TRUE(Measure::IsTimeAtIntervalStart(0, 0.5f));
  EXPECT_TRUE(Measure::IsTimeAtIntervalStart(1.5f, 0.5f));
  EXPECT_FALSE(Measure::IsTimeAtIntervalStart(1.25f, 0.5f));
  // A plain remainder of 2.9999998 by 1 would be almost 1, far from a start. Times a hair before
  // or after a boundary must both count as on it.
  EXPECT_TRUE(Measure::IsTimeAtIntervalStart(2.9999998f, 1.0f));
  EXPECT_TRUE(Measure::IsTimeAtIntervalStart(3.00005f, 1.0f));
  // An interval of zero has no starts, so the answer is false instead of the result of a division
  // by zero.
  EXPECT_FALSE(Measure::IsTimeAtIntervalStart(1, 0));
  EXPECT_FLOAT_EQ(Measure::GetTimeToEndOfInterval(1.25f, 0.5f), 0.25f);
  // At a start the whole interval is still ahead, so the answer is 0.5 and not 0. Likewise
  // 2.9999998 gives 1 rather than 0.0000002, which would produce a sliver of a note.
  EXPECT_FLOAT_EQ(Measure::GetTimeToEndOfInterval(1.0f, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Measure::GetTimeToEndOfInterval(2.9999998f, 1.0f), 1.0f);
}

TEST(MeasureLayoutTest, GenerateEmptyMeasure) {
  struct Case { int n, beat; std::vector<float> rests; };
  // A measure that one figure can fill gets one rest, dotted if need be: 6/8 holds 3 and 12/8
  // holds 6. Others take the largest figure first, so 7/8 is 3 + 0.5 and 11/8 is 4 + 1 + 0.5.
  for (const Case& c : {Case{4, 4, {4}}, Case{3, 4, {3}}, Case{6, 8, {3}}, Case{5, 4, {4, 1}}, Case{9, 8, {4, 0.5f}},
                        Case{2, 2, {4}}, Case{12, 8, {6}}, Case{1, 4, {1}}, Case{7, 8, {3, 0.5f}},
                        Case{15, 16, {3, 0.75f}}, Case{11, 8, {4, 1, 0.5f}}, Case{3, 8, {1.5f}}}) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.beat));
    auto reference = MakeMeasure(TimeSignature(c.n, c.beat), {});
    // These marks belong to one place in the piece and must not spread to a new measure, while
    // tempo and clef carry on. The values differ from the defaults, so a field that is wrongly
    // copied or left out is noticed.
    reference->HasRepeatStart = reference->HasRepeatEnd = true;
    reference->RepeatEndingNumber = 2;
    reference->Bpm = 90;
    reference->Clef = Clef(ClefType::Bass, 0);
    auto empty = Measure::GenerateEmptyMeasure(*reference);
    ExpectValues(Values(*empty), c.rests);
    ExpectWrittenFigures(empty->Notes);
    EXPECT_TRUE(MeasureIsValid(*empty));
    EXPECT_FALSE(empty->HasRepeatStart || empty->HasRepeatEnd);
    EXPECT_EQ(empty->RepeatEndingNumber, 0);
    EXPECT_EQ(empty->Bpm, 90);
    EXPECT_EQ(empty->Clef, Clef(ClefType::Bass, 0));
  }
}

TEST(MeasureLayoutTest, FixRestsMergesRunsAndKeepsGoodLayouts) {
  NotePtr half = MakeNote(2, C4);
  auto m = MakeMeasure(TimeSignature(4, 4), {MakeRest(1), MakeRest(1), half});
  // Two quarter rests over the first half become one half rest. The note behind them must stay the
  // same object, not a copy, so references to it remain good.
  EXPECT_TRUE(m->FixRests(0, -1));
  ExpectValues(Values(*m), {2, 2});
  EXPECT_TRUE(m->Notes[0]->IsRest);
  EXPECT_EQ(m->Notes[1], half);

  NotePtr q = MakeNote(1, C4);
  auto good = MakeMeasure(TimeSignature(4, 4), {q, MakeRest(1), MakeRest(2)});
  auto before = good->Notes;
  // The rests already follow the beats, so the call returns false and leaves the list as it was,
  // down to the same note objects. The result tells a caller whether anything was altered.
  EXPECT_FALSE(good->FixRests(0, -1));
  EXPECT_EQ(good->Notes, before);

  // Only the given range is laid out.
  auto ranged = MakeMeasure(TimeSignature(4, 4), {MakeRest(0.5f), MakeRest(0.5f), q, MakeRest(1), MakeRest(1)});
  // With 2 the eighth rests before the note merge, while the two quarter rests after it stay apart
  // although they could be joined.
  EXPECT_TRUE(ranged->FixRests(0, 2));
  ExpectValues(Values(*ranged), {1, 1, 1, 1});
  EXPECT_TRUE(MeasureIsValid(*ranged));
  // A range that reaches past the last entry throws instead of being cut to fit.
  EXPECT_THROW(ranged->FixRests(0, 9), std::out_of_range);
}

TEST(MeasureLayoutTest, ReplaceAtTimeSplitsTheEntryAtTheTime) {
  NotePtr whole = MakeNote(4, C4);
  // All four flags are set, so the checks below show which of them the shortened head keeps.
  whole->IsEndOfTie = whole->IsStartOfTie = whole->IsStartOfSlur = whole->IsEndOfSlur = true;
  auto m = MakeMeasure(TimeSignature(4, 4), {whole});
  NotePtr quarter = MakeNote(1, E4);
  std::vector<int> written;
  // The whole note is cut at 0.5, the quarter covers 0.5 to 1.5, and the rest of the measure is
  // filled with 0.5 up to beat 2 and then 2. The callback hears of index 1 alone: it reports
  // inserted notes, not the shortened head or the filling rests.
  EXPECT_TRUE(m->ReplaceAtTime(0.5f, {quarter}, [&](int i) { written.push_back(i); }));
  ExpectValues(Values(*m), {0.5f, 1, 0.5f, 2});
  EXPECT_EQ(written, std::vector<int>{1});
  const Note& head = *m->Notes[0];
  EXPECT_EQ(head.Pitch, C4);
  EXPECT_TRUE(head.IsEndOfTie && head.IsStartOfSlur && head.IsEndOfSlur);
  // The part it was tied to is overwritten: the head no longer starts a tie.
  EXPECT_FALSE(head.IsStartOfTie);
  EXPECT_EQ(*m->Notes[1], *quarter);
  // Equal but not the same object: the measure stores a copy, so the caller's note can be reused.
  EXPECT_NE(m->Notes[1], quarter);
  EXPECT_TRUE(m->Notes[2]->IsRest && m->Notes[3]->IsRest);
  EXPECT_TRUE(MeasureIsValid(*m));
}

TEST(MeasureLayoutTest, ReplaceAtTimeEdges) {
  auto full = MakeMeasure(TimeSignature(4, 4), {MakeRest(4)});
  auto copy = Measure::Copy(*full);
  // From 3.5 a quarter would end at 4.5, past the barline. The call returns false, and the copy
  // taken before shows that a refused edit leaves no trace.
  EXPECT_FALSE(full->ReplaceAtTime(3.5f, {MakeNote(1, C4)}));
  EXPECT_EQ(*full, *copy);

  // A time within Eps of a boundary is the boundary: no sliver is split off.
  auto m = MakeMeasure(TimeSignature(4, 4), {MakeNote(1, C4), MakeRest(1), MakeRest(2)});
  EXPECT_TRUE(m->ReplaceAtTime(1.00005f, {MakeNote(1, E4)}));
  ExpectValues(Values(*m), {1, 1, 2});
  EXPECT_EQ(m->Notes[1]->Pitch, E4);
  // The same from below: without the snap, the first quarter would lose 0.00005 and a useless
  // figure would appear.
  auto early = MakeMeasure(TimeSignature(4, 4), {MakeNote(1, C4), MakeRest(1), MakeRest(2)});
  EXPECT_TRUE(early->ReplaceAtTime(0.99995f, {MakeNote(1, E4)}));
  ExpectValues(Values(*early), {1, 1, 2});

  // The notes can run up to the barline.
  auto last = MakeMeasure(TimeSignature(3, 4), {MakeRest(3)});
  EXPECT_TRUE(last->ReplaceAtTime(2, {MakeNote(1, C4)}));
  ExpectValues(Values(*last), {1, 1, 1});
  EXPECT_TRUE(MeasureIsValid(*last));
}

TEST(MeasureLayoutTest, ReplaceAtShiftsAndCopies) {
  auto triplets = std::vector<NotePtr>{};
  for (int i = 0; i < 3; ++i) {
    NotePtr n = MakeNote(1, C4);
    TimeModification t(TupletType::Triplet);
    // Three of these last 3 * 1/3 = 1, so together they take the place of exactly one quarter rest
    // even though the thirds are rounded.
    n->Length = Length(0.5f * t.Value, LengthType::Eighth, false, t);
    triplets.push_back(n);
  }
  NotePtr second = MakeNote(1, E4);
  auto m = MakeMeasure(TimeSignature(4, 4), {MakeRest(1), second, MakeRest(2)});
  std::vector<int> written;
  // One entry gives way to three, so later entries move up by two and E4 goes from index 1 to 3.
  // The inserted notes are copies, while E4 stays the same object.
  EXPECT_TRUE(m->ReplaceAt(0, triplets, [&](int i) { written.push_back(i); }));
  EXPECT_EQ(written, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(m->Count(), 5);
  for (int i = 0; i < 3; ++i) EXPECT_NE(m->Notes[static_cast<size_t>(i)], triplets[static_cast<size_t>(i)]);
  EXPECT_EQ(m->Notes[3], second);
  EXPECT_TRUE(MeasureIsValid(*m));

  // Replacing longer entries lays out the time left as rests.
  auto over = MakeMeasure(TimeSignature(4, 4), {MakeNote(4, C4)});
  // An eighth replaces a whole note, which leaves 3.5 open; that is filled along the beats as 0.5,
  // 1 and 2.
  EXPECT_TRUE(over->ReplaceAt(0, {MakeNote(0.5f, E4)}));
  ExpectValues(Values(*over), {0.5f, 0.5f, 1, 2});
  EXPECT_TRUE(MeasureIsValid(*over));

  // Not enough room: nothing changes.
  auto small = MakeMeasure(TimeSignature(4, 4), {MakeRest(2), MakeNote(2, C4)});
  // The notes need 3, but from index 1 just 2 are left before the barline, so the measure is not
  // touched.
  EXPECT_FALSE(small->ReplaceAt(1, {MakeNote(1, E4), MakeNote(2, E4)}));
  ExpectValues(Values(*small), {2, 2});
}

TEST(MeasureLayoutTest, CanReplaceAtSnapsWithinEps) {
  auto m = MakeMeasure(TimeSignature(4, 4), {MakeRest(0.5f), MakeRest(0.49995f), MakeRest(3.00005f)});
  int n = -1;
  float ins = 0, rep = 0;
  // The first two rests add up to 0.99995, close enough to 1 that no third one is taken, and the
  // replaced time is reported as exactly 1. Without this snap the difference of 0.00005 would have
  // to be written as a rest.
  EXPECT_TRUE(m->CanReplaceAt(0, {MakeNote(1, C4)}, n, ins, rep));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(rep, 1.0f);
  EXPECT_EQ(ins, 1.0f);

  auto shortM = MakeMeasure(TimeSignature(4, 4), {MakeRest(0.9998f)});
  // Here 0.0002 is missing, which is beyond the tolerance. The count is set back to 0, so a caller
  // never acts on the 2 left from the call before.
  EXPECT_FALSE(shortM->CanReplaceAt(0, {MakeNote(1, C4)}, n, ins, rep));
  EXPECT_EQ(n, 0);
  EXPECT_THROW((void)shortM->CanReplaceAt(2, {MakeNote(1, C4)}, n, ins, rep), std::out_of_range);
}

TEST(MeasureLayoutTest, FixOverflowsAndUnderflows) {
  NotePtr second = MakeNote(2, C4);
  second->IsStartOfTie = true;
  auto over = MakeMeasure(TimeSignature(4, 4), {MakeNote(3, E4), second});
  // The measure holds 5, so the last note is cut from 2 to 1 and its figure changes with the
  // value. It still starts its tie into the next measure.
  over->FixOverflowsAndUnderflows();
  ExpectValues(Values(*over), {3, 1});
  EXPECT_TRUE(over->Notes[1]->IsStartOfTie);
  EXPECT_EQ(over->Notes[1]->Length.Type, LengthType::Quarter);

  auto under = MakeMeasure(TimeSignature(4, 4), {MakeNote(1, C4), MakeNote(1, E4)});
  // Missing time at the end is filled with rests; the notes already there are not stretched.
  under->FixOverflowsAndUnderflows();
  ExpectValues(Values(*under), {1, 1, 2});
  EXPECT_TRUE(under->Notes[2]->IsRest);

  // A note cut to a value that no figure writes becomes tied figures that fill the measure.
  auto odd = MakeMeasure(TimeSignature(4, 4), {MakeNote(0.25f, C4), MakeNote(4, E4)});
  // From 0.25 the second note has 3.75 left, which is laid out along the beats as 0.25, 0.5, 1 and
  // 2. The first piece has no tie into it and the last none out of it, since the original note had
  // neither.
  odd->FixOverflowsAndUnderflows();
  ExpectValues(Values(*odd), {0.25f, 0.25f, 0.5f, 1, 2});
  ExpectWrittenFigures(odd->Notes);
  EXPECT_TRUE(MeasureIsValid(*odd));
  EXPECT_TRUE(odd->Notes[1]->IsStartOfTie && !odd->Notes[1]->IsEndOfTie);
  EXPECT_TRUE(odd->Notes[4]->IsEndOfTie && !odd->Notes[4]->IsStartOfTie);

  auto triplet = MakeMeasure(TimeSignature(4, 4), {MakeNote(1.0f / 3, C4), MakeNote(4, E4)});
  // Starting at 1/3 leaves 3.6667, which plain figures can't sum to, so the check asks for valid
  // figures rather than fixed values.
  triplet->FixOverflowsAndUnderflows();
  EXPECT_TRUE(MeasureIsValid(*triplet));
  ExpectWrittenFigures(triplet->Notes);

  // 0.15625 left: a dotted sixty-fourth tied to a sixty-fourth, each its own figure.
  auto exact = MakeMeasure(TimeSignature(4, 4), {MakeNote(3.84375f, C4), MakeNote(1, E4)});
  exact->FixOverflowsAndUnderflows();
  ExpectValues(Values(*exact), {3.84375f, 0.09375f, 0.0625f});
  // Entry 0 is left out because its value of 3.84375 is no single figure; it fits the measure and
  // is not rewritten.
  ExpectWrittenFigures({exact->Notes[1], exact->Notes[2]});
  EXPECT_TRUE(exact->Notes[1]->Length.IsDotted);
  EXPECT_EQ(exact->Notes[1]->Length.Type, LengthType::SixtyFourth);
  EXPECT_EQ(exact->Notes[2]->Length.Type, LengthType::SixtyFourth);
  EXPECT_TRUE(exact->Notes[1]->IsStartOfTie && exact->Notes[2]->IsEndOfTie);
  EXPECT_EQ(*exact->Notes[2]->Pitch, E4);
}

TEST(MeasureLayoutTest, SpanCloseToATupletFigureIsThatOneFigure) {
  auto measure = MakeMeasure(TimeSignature(4, 4), {});
  // A triplet whole lasts 4 * 2/3 = 2.66667, and these spans lie up to about 0.0033 above it. One
  // figure is preferred to a chain of tiny ones, and its value stays the requested span, so the
  // time still adds up.
  for (float end : {2.6667f, 2.667f, 2.67f}) {
    SCOPED_TRACE(end);
    std::vector<NotePtr> rests;
    measure->DivideTimeIntoNotes(0, end, rests, nullptr);
    ASSERT_EQ(rests.size(), 1u);
    EXPECT_FLOAT_EQ(rests[0]->Length.Value, end);
    EXPECT_EQ(rests[0]->Length.Type, LengthType::Whole);
    EXPECT_EQ(rests[0]->Length.TimeModification, TimeModification(TupletType::Triplet));
  }
  // Also where figures of other lengths would add up to the span exactly.
  std::vector<NotePtr> rests;
  // The span is 0.57292 and a septuplet quarter 4/7 = 0.57143. The near match of one figure wins
  // over several exact ones.
  measure->DivideTimeIntoNotes(0, 110.0f / 192, rests, nullptr);
  ASSERT_EQ(rests.size(), 1u);
  EXPECT_EQ(rests[0]->Length.Type, LengthType::Quarter);
  EXPECT_EQ(rests[0]->Length.TimeModification, TimeModification(TupletType::Septuplet));
}

TEST(MeasureLayoutTest, FixLongNotes) {
  NotePtr eight = MakeNote(8, C4);
  eight->IsStartOfSlur = eight->IsEndOfSlur = true;
  auto m = MakeMeasure(TimeSignature(8, 4), {eight});
  // The value 8 is longer than any figure allowed here and becomes two tied wholes. The slur start
  // goes to the first and the end to the second, so the slur still spans both.
  m->FixLongNotes();
  ExpectValues(Values(*m), {4, 4});
  EXPECT_TRUE(m->Notes[0]->IsStartOfTie && !m->Notes[0]->IsEndOfTie && m->Notes[0]->IsStartOfSlur);
  EXPECT_TRUE(m->Notes[1]->IsEndOfTie && !m->Notes[1]->IsStartOfTie && m->Notes[1]->IsEndOfSlur);
  EXPECT_FALSE(m->Notes[0]->IsEndOfSlur || m->Notes[1]->IsStartOfSlur);

  auto six = MakeMeasure(TimeSignature(12, 8), {MakeNote(6, C4)});
  // A value of 6 is written as one dotted whole, so the limit is that figure and not 4.
  six->FixLongNotes();
  ExpectValues(Values(*six), {6});
  EXPECT_TRUE(six->Notes[0]->Length.IsDotted);

  NotePtr rest = MakeRest(2);
  auto r = MakeMeasure(TimeSignature(2, 4), {rest});
  r->FixLongNotes();
  // A note that needs no split must remain the same object.
  EXPECT_EQ(r->Notes[0], rest);

  // Rest pieces carry no ties; a value of 5 is written as a whole and a quarter.
  auto longRest = MakeMeasure(TimeSignature(13, 4), {MakeRest(8), MakeNote(5, C4)});
  longRest->FixLongNotes();
  // The rest of 8 gives 4 and 4 and the note of 5 gives 4 and 1, so the pieces still add up to the
  // 13 quarters of the measure.
  ExpectValues(Values(*longRest), {4, 4, 4, 1});
  EXPECT_TRUE(MeasureIsValid(*longRest));
  ExpectWrittenFigures(longRest->Notes);
  EXPECT_TRUE(longRest->Notes[2]->IsStartOfTie && longRest->Notes[3]->IsEndOfTie);
}

TEST(MeasureTest, CopiesEqualityAndText) {
  auto m = MakeMeasure(TimeSignature(3, 4), {MakeNote(1, C4), MakeRest(2)});
  m->HasRepeatStart = true;
  auto copy = Measure::Copy(*m);
  EXPECT_EQ(*copy, *m);
  // The copy is deep: editing its notes must not reach the original.
  EXPECT_NE(copy->Notes[0], m->Notes[0]);
  copy->Bpm = 121;
  EXPECT_FALSE(*copy == *m);
  // Sets the tempo back first, so the next inequality can come from the key alone. That key has
  // the same number of fifths and differs just in mode.
  copy->Bpm = m->Bpm;
  copy->KeySignature = KeySignature(KeySignatureMode::Minor, 0);
  EXPECT_FALSE(*copy == *m);
  // Compares the text up to the first line break, which holds the measure's own settings; what
  // follows is not checked here.
  EXPECT_EQ(m->ToString().substr(0, m->ToString().find('\n')),
            "Measure [Bpm: 120, TS: 3/4, Clef: [Clef Type: Treble, Octave Change: 0], KS: [Mode: Major, Fifths: 0]]");
  // The index equal to the entry count is allowed and gives the end of the measure's content, 1 +
  // 2 = 3. One further throws, while the indexer already throws at 2 because no entry is there.
  EXPECT_FLOAT_EQ(m->CalculateTimeOfNoteAt(2), 3);
  EXPECT_THROW((void)m->CalculateTimeOfNoteAt(3), std::out_of_range);
  EXPECT_THROW((void)(*m)[2], std::out_of_range);
}

}  // namespace
