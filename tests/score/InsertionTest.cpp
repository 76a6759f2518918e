/*
 * Exercises edits that write over existing music: replacing from a given time with overflow past
 * the barline, turning notes into tuplets, and toggling dots. Each test builds its staves by hand,
 * runs the edit and reads back figures, pitches and tie flags, in places also the recorded
 * changes, while validity helpers check the result as a whole. Times and lengths are counted in
 * quarters, so a 4/4 measure holds 4.0 and a half note 2.0.
 */
#include <gtest/gtest.h>

#include "score/changes/NoteTooShortException.h"
#include "score/support/EditBuilders.h"
#include "score/support/ScopedModelText.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

const TimeSignature kFourFour(4, 4);

// The tests address the three staves by one running index, 0 to 2, across both parts.
ScorePtr ThreeStaves(int measures) {
  auto piano = MakePart("Piano", {MakeStaff(kFourFour, measures), MakeStaff(kFourFour, measures)});
  auto flute = MakePart("Flute", {MakeStaff(kFourFour, measures)});
  return std::make_shared<Score>(std::vector<PartPtr>{piano, flute});
}

TEST(OverflowTest, HalfNoteAtBeatFourOfTheLastMeasure) {
  auto score = ThreeStaves(2);
  Staff& staff = *score->AllStaves[1];
  // Time 3.0 leaves 1.0 in the measure, so the half note of 2.0 is cut into two tied quarters.
  // Measure 1 is the last one, so the second quarter needs a new measure.
  score->ReplaceAtTimeWithOverflow(1, 1, 3.0f, {MakeNote(2, C4)}, {0});
  ASSERT_TRUE(ScoreIsValid(*score));
  ASSERT_EQ(staff.Measures.size(), 3u);
  // The 3.0 of silence before the note has to be rewritten too, as a 2 and a 1, which puts the
  // note at entry 2.
  EXPECT_EQ(Values(*staff.Measures[1]), (std::vector<float>{2, 1, 1}));
  const Note& first = *staff.At(1, 2);
  const Note& second = *staff.At(2, 0);
  EXPECT_FLOAT_EQ(first.Length.Value, 1);
  EXPECT_TRUE(first.IsStartOfTie);
  EXPECT_FLOAT_EQ(second.Length.Value, 1);
  EXPECT_TRUE(second.IsEndOfTie);
  EXPECT_EQ(Values(*staff.Measures[2]), (std::vector<float>{1, 1, 2}));
  // The new measure is recorded as added and not also as changed, although a note was written into
  // it.
  EXPECT_EQ(ChangesOf(staff), (std::vector<MeasureChange>{Change(1), Add(2)}));
  EXPECT_EQ(staff.Changes().LegacyChangedNoteIndexes, (std::vector<NoteIndex>{{1, 2, -1}, {2, 0, -1}}));
  // The other staves must grow along with the edited one, or the staves would differ in their
  // number of measures. They get a whole rest and record just the addition.
  for (size_t s : {0u, 2u}) {
    EXPECT_EQ(score->AllStaves[s]->Measures.size(), 3u);
    EXPECT_EQ(ChangesOf(*score->AllStaves[s]), (std::vector<MeasureChange>{Add(2)}));
    EXPECT_EQ(Values(*score->AllStaves[s]->Measures[2]), (std::vector<float>{4}));
  }
}

TEST(OverflowTest, NoteEndingOnTheBarline) {
  auto staff = MakeStaff(kFourFour, 2);
  // C4 covers 2.0 to 4.0 and ends exactly on the barline. D4 must therefore open measure 1, and
  // nothing is tied. The result is 0 because no measure had to be appended.
  EXPECT_EQ(staff->ReplaceAtTimeWithOverflow(0, 2, {MakeNote(2, C4), MakeNote(1, D4)}, {0, 0}), 0);
  EXPECT_EQ(PitchAt(*staff, 1, 0), D4);
  EXPECT_FALSE(staff->At(0, 1)->IsStartOfTie);

  auto last = MakeStaff(kFourFour, 1);
  // Ending on the last barline must not append an empty measure.
  EXPECT_EQ(last->ReplaceAtTimeWithOverflow(0, 2, {MakeNote(2, C4)}, {0}), 0);
  EXPECT_EQ(last->Measures.size(), 1u);
}

TEST(OverflowTest, LongRestsKeepTheFollowingMusicInPlace) {
  // 10/4 at time 1.0: the 9.0 left stays in the measure, laid out as rests, and 1.0 goes on.
  auto ten = MakeStaff(TimeSignature(10, 4), 2, {MakeNote(1, G4), MakeRest(9)});
  // The second measure gets its own notes so that a shift of the later music would show: D4 has to
  // remain at 1.0 after the overflow has replaced C4.
  ten->Measures[1] = MakeMeasure(TimeSignature(10, 4), {MakeNote(1, C4), MakeNote(1, D4), MakeRest(8)});
  EXPECT_EQ(ten->ReplaceAtTimeWithOverflow(0, 1.0f, {MakeRest(10)}, {0}), 0);
  EXPECT_TRUE(StaffIsValid(*ten));
  EXPECT_FLOAT_EQ(ten->Measures[0]->CalculateTimeOfNoteAt(1), 1.0f);
  // Entry 0 is the G4 before the insertion time, so the rests begin at entry 1.
  for (size_t n = 1; n < ten->Measures[0]->Notes.size(); ++n) {
    const Note& rest = *ten->Measures[0]->Notes[n];
    EXPECT_TRUE(rest.IsRest);
    // Comparing the casts works because the enumerators of LengthType run from short to long.
    EXPECT_LE(static_cast<int>(rest.Length.Type), static_cast<int>(LengthType::Whole));
  }
  EXPECT_TRUE(ten->At(1, 0)->IsRest);
  EXPECT_FLOAT_EQ(ten->At(1, 0)->Length.Value, 1.0f);
  EXPECT_EQ(PitchAt(*ten, 1, 1), D4) << "the note at time 1.0 of the next measure stays at its time";
  EXPECT_FLOAT_EQ(ten->Measures[1]->CalculateTimeOfNoteAt(1), 1.0f);
  // Unlike the pieces of a split note, the pieces of a split rest carry no tie.
  EXPECT_FALSE(ten->At(1, 0)->IsEndOfTie);

  auto twelve = MakeStaff(TimeSignature(12, 4), 1);
  EXPECT_EQ(twelve->ReplaceAtTimeWithOverflow(0, 0, {MakeRest(10)}, {0}), 0);
  EXPECT_TRUE(StaffIsValid(*twelve));
  EXPECT_EQ(twelve->Measures.size(), 1u);
}

// The sounding entries of a measure with their start times.
std::vector<std::pair<float, const Note*>> Sounding(const Measure& measure) {
  std::vector<std::pair<float, const Note*>> notes;
  for (int n = 0; n < measure.Count(); ++n) {
    // The pointers refer to the entries the measure owns, so the result must not be used after the
    // measure is gone or its entries have been replaced.
    if (!measure[n]->IsRest) notes.emplace_back(measure.CalculateTimeOfNoteAt(n), measure[n].get());
  }
  return notes;
}

TEST(OverflowTest, NoteThatFitsKeepsItsFigure) {
  // A breve at 0.75 of a 10/4 measure crosses no barline: one breve, untied.
  auto ten = MakeStaff(TimeSignature(10, 4), 1);
  // The note ends at 0.75 + 8 = 8.75, before the barline at 10, so the limit of a whole for split
  // pieces does not apply.
  EXPECT_EQ(ten->ReplaceAtTimeWithOverflow(0, 0.75f, {MakeNote(8, C4)}, {0}), 0);
  EXPECT_TRUE(StaffIsValid(*ten));
  auto notes = Sounding(*ten->Measures[0]);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FLOAT_EQ(notes[0].first, 0.75f);
  EXPECT_EQ(notes[0].second->Length.Type, LengthType::Breve);
  EXPECT_FLOAT_EQ(notes[0].second->Length.Value, 8.0f);
  EXPECT_FALSE(notes[0].second->IsStartOfTie || notes[0].second->IsEndOfTie);

  // Across the barline the pieces are laid out as tied figures of at most a whole.
  auto crossing = MakeStaff(TimeSignature(10, 4), 1);
  // From 2.0 the measure has 8 left, written as 4 + 4; the remaining 4 goes into one appended
  // measure, hence the result 1.
  EXPECT_EQ(crossing->ReplaceAtTimeWithOverflow(0, 2.0f, {MakeNote(12, C4)}, {0}), 1);
  EXPECT_TRUE(StaffIsValid(*crossing));
  std::vector<float> pieces;
  for (const MeasurePtr& measure : crossing->Measures) {
    for (const auto& [time, note] : Sounding(*measure)) {
      pieces.push_back(note->Length.Value);
      EXPECT_LE(static_cast<int>(note->Length.Type), static_cast<int>(LengthType::Whole));
    }
  }
  EXPECT_EQ(pieces, (std::vector<float>{4, 4, 4}));

  // A value no single figure expresses is still written as tied figures.
  auto odd = MakeStaff(kFourFour, 1);
  // 2.5 lies between the half and the dotted half, so it is written as 2 + 0.5 with a tie.
  odd->ReplaceAtTimeWithOverflow(0, 0, {MakeNote(2.5f, C4)}, {0});
  notes = Sounding(*odd->Measures[0]);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_FLOAT_EQ(notes[0].second->Length.Value, 2.0f);
  EXPECT_TRUE(notes[0].second->IsStartOfTie && notes[1].second->IsEndOfTie);
  EXPECT_FLOAT_EQ(notes[1].second->Length.Value, 0.5f);
}

TEST(OverflowTest, IntervalsLeaveTheMusicBetween) {
  auto staff = StaffOf(kFourFour, {{MakeNote(1, G4), MakeNote(1, G4), MakeNote(1, G4), MakeNote(1, G4)}, {MakeRest(4)}});
  // The second list holds the gap before each note. C4 ends at 1.0 and D4 waits another 1.0, so it
  // starts at 2.0 and the G4 at 1.0 is left alone.
  staff->ReplaceAtTimeWithOverflow(0, 0, {MakeNote(1, C4), MakeNote(1, D4)}, {0, 1.0f});
  EXPECT_EQ(PitchAt(*staff, 0, 0), C4);
  EXPECT_EQ(PitchAt(*staff, 0, 1), G4);
  EXPECT_EQ(PitchAt(*staff, 0, 2), D4);

  auto barline = StaffOf(kFourFour, {{MakeRest(4)}, {MakeRest(4)}});
  // C4 ends at 2.0 and the gap of 2.0 reaches 4.0, which counts as time 0 of the next measure.
  barline->ReplaceAtTimeWithOverflow(0, 0, {MakeNote(2, C4), MakeNote(1, D4)}, {0, 2.0f});
  EXPECT_EQ(PitchAt(*barline, 1, 0), D4);
}

TEST(TupletTest, Conversions) {
  struct Case {
    float value;
    TupletType type;
    int notes;
    float each;
  };
  // The tuplet fills the same time as the note it replaces: 3 × 1/3 and 5 × 0.2 give 1.0, and 2 ×
  // 0.75 gives 1.5.
  const Case cases[] = {{1.0f, TupletType::Triplet, 3, 1.0f / 3},
                        {1.0f, TupletType::Quintuplet, 5, 0.2f},
                        {1.5f, TupletType::Duplet, 2, 0.75f}};
  for (const Case& c : cases) {
    auto staff = StaffOf(kFourFour, {{MakeNote(c.value, C4), MakeRest(4 - c.value)}});
    std::optional<std::vector<NoteIndex>> failed;
    staff->ConvertToTuplets({{0, 0, -1}}, c.type, failed);
    EXPECT_FALSE(failed);
    for (int n = 0; n < c.notes; ++n) {
      EXPECT_NEAR(staff->At(0, n)->Length.Value, c.each, 1e-5) << c.value;
      EXPECT_TRUE(staff->At(0, n)->Length.IsTuplet());
    }
    EXPECT_TRUE(StaffIsValid(*staff));
  }
  // A dotted quarter takes a duplet but not a triplet. The refusal is reported through the list of
  // positions and not by an exception.
  auto dotted = StaffOf(kFourFour, {{MakeNote(1.5f, C4), MakeRest(0.5f), MakeRest(2)}});
  std::optional<std::vector<NoteIndex>> failed;
  dotted->ConvertToTuplets({{0, 0, -1}}, TupletType::Triplet, failed);
  ASSERT_TRUE(failed);
  EXPECT_EQ(*failed, (std::vector<NoteIndex>{{0, 0, -1}}));

  auto two = StaffOf(kFourFour, {{MakeNote(1, C4), MakeNote(1, D4), MakeRest(2)}});
  // Positions refer to the staff before the call. The first conversion moves D4 from entry 1 to
  // entry 3, yet it is still found, and the measure ends with 3 + 3 notes and the rest.
  two->ConvertToTuplets({{0, 0, -1}, {0, 1, -1}}, TupletType::Triplet, failed);
  EXPECT_EQ(two->Measures[0]->Count(), 7);
  EXPECT_EQ(PitchAt(*two, 0, 3), D4);
}

TEST(TupletTest, TooShortThrowsItsTextAndLeavesConsistentRecords) {
  ScopedModelText texts({{"msg-note-too-short", "The note would be {0} long."},
                         {"msg-note-too-short-with-approximately", "The note would be about {0} long."}});
  // The entries add up to 4.0. D4 is 0.0625 long, and a third of it, about 0.021, is below the
  // shortest supported length of about 0.036, so the second conversion must throw after the first
  // has been made.
  auto staff = StaffOf(kFourFour, {{Tied(MakeNote(1, C4), true, false), Tied(MakeNote(1, C4), false, true),
                                    MakeNote(0.0625f, D4), MakeRest(0.0625f), MakeRest(0.125f), MakeRest(1.75f)}});
  std::optional<std::vector<NoteIndex>> failed;
  try {
    staff->ConvertToTuplets({{0, 0, -1}, {0, 2, -1}}, TupletType::Triplet, failed);
    FAIL() << "no exception";
  } catch (const NoteTooShortException& e) {
    EXPECT_NE(e.exceptionString.find("0"), std::string::npos);
    EXPECT_EQ(e.exceptionString.find("[undefined"), std::string::npos) << e.exceptionString;
    EXPECT_EQ(e.exceptionString.find("{0}"), std::string::npos);
  }
  // The first conversion stays, and its broken tie partner is mended and recorded.
  EXPECT_TRUE(staff->At(0, 0)->Length.IsTuplet());
  // The old tie partner has moved from entry 1 to entry 3, because three notes now stand before
  // it.
  EXPECT_FALSE(staff->At(0, 3)->IsEndOfTie);
  EXPECT_TRUE(StaffIsValid(*staff));
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Change(0)}));
}

TEST(DotTest, ScoreToggle) {
  auto score = ThreeStaves(1);
  Staff& staff = *score->AllStaves[0];
  staff.Measures[0] = MakeMeasure(kFourFour, {MakeNote(1, C4), MakeNote(1.5f, D4), MakeRest(0.5f), MakeRest(1)});
  bool hadError = false;
  // The outer list has one selection for each staff. With one plain and one dotted note selected,
  // the toggle sets dots and does not remove them.
  EXPECT_TRUE(score->ToggleDottedNotes({{{0, 0, -1}, {0, 1, -1}}, {}, {}}, hadError));
  EXPECT_TRUE(staff.At(0, 0)->Length.IsDotted);
  EXPECT_TRUE(MeasureIsValid(*staff.Measures[0]));

  auto dotted = ThreeStaves(1);
  dotted->AllStaves[0]->Measures[0] = MakeMeasure(kFourFour, {MakeNote(1.5f, C4), MakeNote(1.5f, D4), MakeRest(1)});
  // When both selected notes are dotted, the same call removes the dots.
  EXPECT_TRUE(dotted->ToggleDottedNotes({{{0, 0, -1}, {0, 1, -1}}, {}, {}}, hadError));
  EXPECT_FALSE(dotted->AllStaves[0]->At(0, 0)->Length.IsDotted);
  EXPECT_FALSE(dotted->AllStaves[0]->At(0, 1)->Length.IsDotted);
  EXPECT_TRUE(ScoreIsValid(*dotted));
}

TEST(DotTest, SwallowedAndImpossibleDots) {
  auto staff = StaffOf(kFourFour, {{MakeNote(1, C4), MakeNote(0.5f, D4), MakeRest(0.5f), MakeRest(2)}});
  bool hadError = false;
  // With its dot C4 lasts until 1.5 and covers the whole of D4 at 1.0 to 1.5. The second selected
  // note is gone by then, and the call still succeeds.
  EXPECT_TRUE(staff->ToggleDottedNotes({{0, 0, -1}, {0, 1, -1}}, false, hadError));
  EXPECT_FLOAT_EQ(staff->At(0, 0)->Length.Value, 1.5f);
  EXPECT_TRUE(staff->At(0, 1)->IsRest);

  auto whole = StaffOf(kFourFour, {{MakeNote(4, C4)}});
  // A dotted whole would need 6.0 in a measure of 4.0. That is refused without being reported as
  // an error.
  EXPECT_FALSE(whole->ToggleDottedNotes({{0, 0, -1}}, false, hadError));
  EXPECT_FALSE(hadError);

  // Room is not the obstacle here, since 12 would fit into 16. This refusal is told apart from the
  // one above by hadError.
  auto breve = StaffOf(TimeSignature(16, 4), {{MakeNote(8, C4), MakeRest(8)}});
  EXPECT_FALSE(breve->ToggleDottedNotes({{0, 0, -1}}, false, hadError));
  EXPECT_TRUE(hadError);
}

}  // namespace
