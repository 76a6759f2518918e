/*
 * Exercises staff-wide edits of tempo, clef, key and time signature on small staves built in
 * place. Each test makes a staff, applies one edit to chosen measure indexes or ranges, and then
 * checks both the resulting music and the list of measure changes the staff recorded. The two must
 * agree, since the list tells which measures were changed, added or deleted. Edits that move notes
 * also end with StaffIsValid as a general check of the staff.
 */
#include <gtest/gtest.h>

#include "score/support/EditBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

const TimeSignature kFourFour(4, 4);

TEST(ChangeBpmTest, SingleMeasureRunsOnUntilTheNextChange) {
  auto staff = MakeStaff(kFourFour, 10);
  for (auto& m : staff->Measures) m->Bpm = 100;
  std::vector<bool> success;
  // One selected measure means from here on: measures 3 to 9 take the new tempo, which is seven
  // recorded changes.
  staff->ChangeBpm({3}, 80, success);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(staff->Measures[static_cast<size_t>(i)]->Bpm, i >= 3 ? 80 : 100);
  EXPECT_EQ(success, (std::vector<bool>{true}));
  EXPECT_EQ(ChangesOf(*staff).size(), 7u);

  auto pair = MakeStaff(kFourFour, 10);
  for (auto& m : pair->Measures) m->Bpm = 100;
  // With more than one measure selected the tempo stays inside the selection, so measure 5 onwards
  // is not recorded.
  pair->ChangeBpm({3, 4}, 80, success);
  EXPECT_EQ(ChangesOf(*pair), (std::vector<MeasureChange>{Change(3), Change(4)}));

  auto stop = MakeStaff(kFourFour, 10);
  for (auto& m : stop->Measures) m->Bpm = 100;
  stop->Measures[6]->Bpm = 90;
  // The run goes on only while measures still have the old tempo. Measure 6 has its own, 90, so
  // the change ends at 5.
  stop->ChangeBpm({3}, 80, success);
  EXPECT_EQ(stop->Measures[5]->Bpm, 80);
  EXPECT_EQ(stop->Measures[6]->Bpm, 90);

  auto clef = MakeStaff(kFourFour, 5);
  clef->ChangeClef({3}, Clef(ClefType::Treble, 0), success);
  // The vector has been through three earlier calls and still holds a single entry, so each call
  // replaces its contents. A refused edit must leave no recorded change either.
  EXPECT_EQ(success, (std::vector<bool>{false}));
  EXPECT_FALSE(clef->Changes().HasChanges());
}

TEST(ChangeKeyTest, TranspositionKeepsTiesAcrossBarlines) {
  auto staff = StaffOf(kFourFour, {{MakeRest(2), Tied(MakeNote(2, C4), true, false)},
                                   {Tied(MakeNote(2, C4), false, true), MakeNote(2, E4)}});
  std::vector<bool> success;
  // Both measures are selected, so the two halves of the tied C move together. Had only one moved,
  // the tie would join different pitches.
  staff->ChangeKeySignature({0, 1}, KeySignature(KeySignatureMode::Major, 2), true, success);
  EXPECT_EQ(PitchAt(*staff, 0, 1), D4);
  EXPECT_EQ(PitchAt(*staff, 1, 0), D4);
  EXPECT_EQ(PitchAt(*staff, 1, 1), Pitch(4, 3, 1));  // E up a tone in D major: F sharp
  EXPECT_TRUE(staff->At(0, 1)->IsStartOfTie);
  EXPECT_TRUE(staff->At(1, 0)->IsEndOfTie);
  EXPECT_EQ(staff->Measures[1]->KeySignature, KeySignature(KeySignatureMode::Major, 2));
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(ChangeTimeSignatureTest, FourFourToThreeFour) {
  auto staff = StaffOf(kFourFour, {{MakeNote(4, C4)}, {MakeNote(1, D4), MakeNote(1, E4), MakeNote(1, F4), MakeNote(1, G4)}});
  // Eight quarters do not fill three measures of three, so the last is padded with a quarter rest.
  // The whole note is cut at the new barline into 3 + 1 and tied across it, which pushes F and G
  // into measure 2.
  staff->ChangeTimeSignature({IndexRange(0, 1)}, 3, 4);
  ASSERT_EQ(staff->Measures.size(), 3u);
  EXPECT_EQ(Values(*staff->Measures[0]), (std::vector<float>{3}));
  EXPECT_TRUE(staff->At(0, 0)->IsStartOfTie);
  EXPECT_EQ(Values(*staff->Measures[1]), (std::vector<float>{1, 1, 1}));
  EXPECT_TRUE(staff->At(1, 0)->IsEndOfTie);
  EXPECT_EQ(PitchAt(*staff, 2, 0), F4);
  EXPECT_EQ(PitchAt(*staff, 2, 1), G4);
  EXPECT_TRUE(staff->At(2, 2)->IsRest);
  // Measures that existed before count as changed, and the one beyond the old length as added.
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Change(0), Change(1), Add(2)}));
  EXPECT_EQ(staff->Changes().LegacyChangedMeasureIndexes, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(ChangeTimeSignatureTest, ThreeFourToFourFour) {
  auto staff = MakeStaff(TimeSignature(3, 4), 4, {MakeNote(1, C4), MakeNote(1, D4), MakeNote(1, E4)});
  // Twelve quarters fit exactly into three measures of four, so the fourth is deleted and no rest
  // is needed.
  staff->ChangeTimeSignature({IndexRange(0, 3)}, 4, 4);
  ASSERT_EQ(staff->Measures.size(), 3u);
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Change(0), Change(1), Change(2), Delete(3)}));
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(ChangeTimeSignatureTest, SeveralRangesRecordTheMeasuresTheyChanged) {
  // Ranges [0,1] (4/4 to 3/4: one measure more) and [4,4]; an earlier change at 3 moves to 4.
  auto staff = MakeStaff(kFourFour, 6, {MakeNote(1, C4), MakeNote(1, D4), MakeNote(1, E4), MakeNote(1, F4)});
  staff->Changes().AddMeasureChange(3, MeasureChangeType::Change);
  // Both ranges use the numbering from before the edit. The first turns 8 quarters into three
  // measures, so old measure 4 becomes 5, and its 4 quarters need two measures. That gives 6 + 1 +
  // 1 = 8.
  staff->ChangeTimeSignature({IndexRange(0, 1), IndexRange(4, 4)}, 3, 4);
  ASSERT_EQ(staff->Measures.size(), 8u);
  EXPECT_EQ(ChangesOf(*staff),
            (std::vector<MeasureChange>{Change(0), Change(1), Add(2), Change(4), Change(5), Add(6)}));
  // This is old measure 2, which lies between the ranges and keeps its signature while moving up
  // by one.
  EXPECT_EQ(staff->Measures[3]->TimeSignature, kFourFour);
  EXPECT_EQ(staff->Measures[5]->TimeSignature, TimeSignature(3, 4));
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(ChangeTimeSignatureTest, EndsWithTheTieRepair) {
  // A tie from the re-barred range into the next measure: the rebuilt range still ends with it.
  auto staff = StaffOf(kFourFour, {{MakeRest(3), Tied(MakeNote(1, C4), true, false)}, {Tied(MakeNote(4, C4), false, true)}});
  // Only the first measure is re-barred, into two of 2/4. The tied C ends the second of them, so
  // the tie must still reach the untouched measure after it.
  staff->ChangeTimeSignature({IndexRange(0, 0)}, 2, 4);
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(UnmakeMeasuresTest, JoinsTiesAndRests) {
  auto staff = StaffOf(kFourFour, {{MakeRest(2), Tied(MakeNote(2, C4), true, false)}, {Tied(MakeNote(2, C4), false, true), MakeRest(2)},
                                   {MakeRest(2), Tied(MakeNote(2, C4), true, false)}, {Tied(MakeNote(2, D4), false, true), MakeRest(2)}});
  // The -1 takes the line through to the last measure: the values add up to all 16 quarters.
  const std::vector<NotePtr> line = Staff::UnmakeMeasures(staff->Measures, 0, -1);
  // The two tied Cs become one note of 4, and the rests on either side of the next barline one
  // rest of 4. The later C and D stay apart despite their tie flags, because their pitches differ.
  EXPECT_EQ(Values(line), (std::vector<float>{2, 4, 4, 2, 2, 2}));
  EXPECT_FALSE(line[1]->IsStartOfTie);
}

TEST(ChangeTimeSignatureTest, DifferentEndingsGiveNone) {
  auto staff = MakeStaff(kFourFour, 4);
  staff->Measures[0]->HasRepeatStart = true;
  staff->Measures[2]->HasRepeatEnd = true;
  staff->Measures[2]->RepeatEndingNumber = 1;
  staff->Measures[3]->RepeatEndingNumber = 2;
  // The range joins a first and a second ending into one stretch of notes, so no single ending
  // number would fit the new measures. Zero stands for no ending, and it is expected on the whole
  // staff.
  staff->ChangeTimeSignature({IndexRange(2, 3)}, 2, 4);
  for (const MeasurePtr& m : staff->Measures) EXPECT_EQ(m->RepeatEndingNumber, 0);
}

}  // namespace
