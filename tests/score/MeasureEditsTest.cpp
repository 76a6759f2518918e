/*
 * Checks edits that delete, add or paste measures and notes, looking at both the resulting music
 * and the list of changes the staff records for it. Most tests build staves whose measures carry
 * their own index as octave, run one edit, then compare the octaves left and the recorded
 * positions. Edits on a whole score must also keep its staves equally long and in the same time
 * signatures, which the score validity check and the comparisons per staff cover.
 */
#include <gtest/gtest.h>

#include "score/support/EditBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

const TimeSignature kFourFour(4, 4);

// n measures whose single whole note has the measure's index as its octave, for telling measures apart.
StaffPtr Numbered(int n) {
  auto staff = std::make_shared<Staff>();
  for (int i = 0; i < n; ++i) staff->Measures.push_back(MakeMeasure(kFourFour, {MakeNote(4, Pitch(i, 0, 0))}));
  return staff;
}

// Reads the first entry of each measure and gives -1 for a rest, so a measure added empty stands
// out from a numbered one. Measures must hold at least one entry, and a first entry that is no
// rest must have a pitch of its own, so chords don't fit here.
std::vector<int> Octaves(const Staff& staff) {
  std::vector<int> octaves;
  for (const MeasurePtr& m : staff.Measures) {
    const Note& note = *m->Notes.front();
    octaves.push_back(note.IsRest ? -1 : note.Pitch->Octave);
  }
  return octaves;
}

TEST(DeleteMeasuresTest, RecordsPositionsAndMovesEarlierChanges) {
  auto staff = Numbered(10);
  staff->Changes().AddMeasureChange(8, MeasureChangeType::Change);
  // Positions are recorded as they stand when a measure goes: 2 is removed, old 3 has then slid to
  // 2, and old 7 to 5. The change noted at 8 before the edit moves down by three to 5, so it still
  // points at the same measure.
  staff->DeleteMeasures({2, 3, 7});
  EXPECT_EQ(Octaves(*staff), (std::vector<int>{0, 1, 4, 5, 6, 8, 9}));
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Delete(2), Delete(2), Delete(5), Change(5)}));
}

TEST(DeleteMeasuresTest, TiedIntoTheNextMeasureRecordsThatMeasure) {
  auto staff = Numbered(10);
  // Measure 8 ends a tie that starts in measure 7. Deleting 7 must clear that end, which alters
  // old measure 8, now at 5, so Change(5) appears although the test never recorded a change
  // itself.
  staff->Measures[7]->Notes[0] = Tied(MakeNote(4, C4), true, false);
  staff->Measures[8]->Notes[0] = Tied(MakeNote(4, C4), false, true);
  staff->DeleteMeasures({2, 3, 7});
  EXPECT_FALSE(staff->At(5, 0)->IsEndOfTie);
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Delete(2), Delete(2), Delete(5), Change(5)}));
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(DeleteMeasuresTest, EveryMeasure) {
  auto staff = Numbered(4);
  staff->Measures[0]->Bpm = 77;
  // A staff never drops to zero measures here: the first is emptied to a rest and keeps its tempo,
  // recorded as Change(0), and the other three go one after the other from index 1.
  staff->DeleteMeasures({0, 1, 2, 3});
  ASSERT_EQ(staff->Measures.size(), 1u);
  EXPECT_TRUE(staff->At(0, 0)->IsRest);
  EXPECT_EQ(staff->Measures[0]->Bpm, 77);
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Change(0), Delete(1), Delete(1), Delete(1)}));
}

TEST(DeleteMeasuresTest, RepeatSignsMoveOffDeletedMeasures) {
  auto start = Numbered(6);
  start->Measures[1]->HasRepeatStart = true;
  start->Measures[3]->HasRepeatEnd = true;
  // The start sign passes to the measure that follows, which takes over index 1; the end sign
  // stays on its own measure, now at 2.
  start->DeleteMeasures({1});
  EXPECT_TRUE(start->Measures[1]->HasRepeatStart);
  EXPECT_TRUE(start->Measures[2]->HasRepeatEnd);

  auto end = Numbered(6);
  end->Measures[1]->HasRepeatStart = true;
  end->Measures[3]->HasRepeatEnd = true;
  // An end sign moves the other way, to the measure before, so the section shrinks rather than
  // taking in music that was outside it.
  end->DeleteMeasures({3});
  EXPECT_TRUE(end->Measures[2]->HasRepeatEnd);
  EXPECT_TRUE(end->Measures[1]->HasRepeatStart);

  auto second = Numbered(6);
  second->Measures[0]->HasRepeatStart = true;
  second->Measures[2]->HasRepeatEnd = true;
  second->Measures[2]->RepeatEndingNumber = 1;
  second->Measures[3]->RepeatEndingNumber = 2;
  // The deleted measure was the whole second ending, so its number passes to the next measure,
  // which now sits at index 3.
  second->DeleteMeasures({3});
  EXPECT_EQ(second->Measures[3]->RepeatEndingNumber, 2);
}

// AllStaves runs through the parts in order: 0 and 1 are the piano, 2 is the flute.
ScorePtr ThreeStaves(int measures) {
  auto piano = MakePart("Piano", {Numbered(measures), Numbered(measures)});
  auto flute = MakePart("Flute", {Numbered(measures)});
  return std::make_shared<Score>(std::vector<PartPtr>{piano, flute});
}

// Octaves count up from the given one, so Clip(3, 5) yields 5, 6 and 7, which can't be confused
// with the target's 0 to 3.
std::vector<MeasurePtr> Clip(int count, int octave) {
  std::vector<MeasurePtr> clip;
  for (int i = 0; i < count; ++i) clip.push_back(MakeMeasure(kFourFour, {MakeNote(4, Pitch(octave + i, 2, 0))}));
  return clip;
}

TEST(PasteMeasuresTest, ThreeOverOneKeepsTheStavesAligned) {
  auto score = ThreeStaves(4);
  score->AllStaves[0]->Measures[1]->HasRepeatStart = true;
  score->AllStaves[0]->Measures[1]->HasRepeatEnd = true;
  score->FixRepeatSections();
  // Drops what the setup recorded, so the lists compared below hold the paste alone.
  score->ClearChanges();
  score->BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
  // Three measures land on one: the first overwrites measure 1, recorded as Change(1), and the
  // other two are inserted as Add(2) and Add(3). The staves without a clip keep their own measure
  // 1 and get two measures of rest behind it, so that all stay six long.
  score->PasteMeasures({1}, {true, false, false}, {Clip(3, 5), {}, {}});
  // Fatal on purpose, since the lines below index measures that exist just when the paste worked.
  ASSERT_TRUE(ScoreIsValid(*score));
  const Staff& pasted = *score->AllStaves[0];
  EXPECT_EQ(Octaves(pasted), (std::vector<int>{0, 5, 6, 7, 2, 3}));
  EXPECT_TRUE(pasted.Measures[1]->HasRepeatStart);
  EXPECT_TRUE(pasted.Measures[3]->HasRepeatEnd) << "the section runs to the last pasted measure";
  EXPECT_EQ(ChangesOf(*score->AllStaves[0]), (std::vector<MeasureChange>{Change(1), Add(2), Add(3)}));
  for (size_t s : {1u, 2u}) {
    EXPECT_EQ(Octaves(*score->AllStaves[s]), (std::vector<int>{0, 1, -1, -1, 2, 3}));
    for (const MeasureChange& change : ChangesOf(*score->AllStaves[s])) {
      EXPECT_NE(change.ChangeType, MeasureChangeType::Delete);
    }
  }
  EXPECT_EQ(score->CalculateLegacyChangedMeasureIndexes()[0], (std::vector<int>{1, 2, 3}));
}

TEST(PasteMeasuresTest, OneOverThreeAndOneEntryIntoEveryStaff) {
  auto score = ThreeStaves(5);
  // The single clip measure replaces measure 1 in all three staves, the flute included, while the
  // selected measures 2 and 3 keep their music and the length stays five.
  score->PasteMeasures({1, 2, 3}, {true, true, false}, {Clip(1, 6), {}, {}});
  ASSERT_TRUE(ScoreIsValid(*score));
  for (const StaffPtr& staff : score->AllStaves) EXPECT_EQ(Octaves(*staff), (std::vector<int>{0, 6, 2, 3, 4}));
}

TEST(PasteMeasuresTest, DifferentTimeSignatureIsReBarredInTheOtherStaves) {
  auto score = ThreeStaves(2);
  auto clip = std::vector<MeasurePtr>{MakeMeasure(TimeSignature(3, 4), {MakeNote(3, G4)})};
  // A 3/4 measure goes in after measure 0 of one staff. The others get a measure at the same place
  // and must take its signature, or the barlines would no longer line up.
  score->PasteMeasuresAfter({0}, {true, false, false}, {clip, {}, {}});
  ASSERT_TRUE(ScoreIsValid(*score));
  for (const StaffPtr& staff : score->AllStaves) {
    ASSERT_EQ(staff->Measures.size(), 3u);
    EXPECT_EQ(staff->Measures[1]->TimeSignature, TimeSignature(3, 4));
  }
}

TEST(PasteNotesTest, ThreeStavesIntoOneWithAHiddenStaffBelow) {
  auto a = MakePart("A", {MakeStaff(kFourFour, 1)});
  auto hidden = MakePart("Hidden", {MakeStaff(kFourFour, 1)});
  hidden->IsVisible = false;
  auto b = MakePart("B", {MakeStaff(kFourFour, 1), MakeStaff(kFourFour, 1)});
  Score score({a, hidden, b});
  // Three sources start at staff 0 and fill the visible staves downwards, so they land on 0, 2 and
  // 3. Staff 1 is hidden and keeps its rest instead of swallowing the second source.
  score.PasteNotes(0, 0, {true, false, false, false}, {{MakeNote(1, C4)}, {MakeNote(1, D4)}, {MakeNote(1, E4)}},
                   {{0}, {0}, {0}});
  EXPECT_EQ(PitchAt(*score.AllStaves[0], 0, 0), C4);
  EXPECT_TRUE(score.AllStaves[1]->At(0, 0)->IsRest);
  EXPECT_EQ(PitchAt(*score.AllStaves[2], 0, 0), D4);
  EXPECT_EQ(PitchAt(*score.AllStaves[3], 0, 0), E4);
}

TEST(AddMeasuresTest, BeforeEachRun) {
  auto staff = Numbered(10);
  // The indexes form two runs, 3 to 4 and 7 alone, and two measures go before each. The first pair
  // takes 3 and 4 and pushes old 7 to 9, so the second pair is recorded at 9 and 10.
  staff->AddMeasures({3, 4, 7}, 2, true, true);
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Add(3), Add(4), Add(9), Add(10)}));
  EXPECT_EQ(Octaves(*staff), (std::vector<int>{0, 1, 2, -1, -1, 3, 4, 5, 6, -1, -1, 7, 8, 9}));
  EXPECT_EQ(staff->Changes().LegacyChangedMeasureIndexes, (std::vector<int>{3, 4, 9, 10}));
}

}  // namespace
