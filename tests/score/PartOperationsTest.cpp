/*
 * Tests adding, removing, renaming, moving and cloning parts and staves of a score. Each operation
 * edits the score in place and returns a change record with the indexes, the kind of change and,
 * for some kinds, details of the old and new state. The tests check both sides, and also that the
 * flat list of all staves keeps step with the parts. Operations build on one another within a
 * test, so the indexes in later calls depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include "score/ArgumentException.h"
#include "score/PartInstrumentTypeExtensions.h"
#include "score/support/EditBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

// The parts differ only by name, so tests can follow them by name after a move. Each has one staff
// with two measures.
ScorePtr ThreeParts() {
  std::vector<PartPtr> parts;
  for (const char* name : {"A", "B", "C"}) parts.push_back(MakePart(name, {MakeStaff(TimeSignature(4, 4), 2)}));
  return std::make_shared<Score>(parts);
}

TEST(PartOperationsTest, AddPianoFollowsTheScoresKeys) {
  auto staff = MakeStaff(TimeSignature(3, 4), 8, {MakeNote(1, C4), MakeNote(2, D4)});
  for (int i = 0; i < 8; ++i) {
    Measure& m = *staff->Measures[static_cast<size_t>(i)];
    // Keys change at measures 3 and 6 and the tempo rises from 90 to 97, so an added part that
    // repeated only the first measure's settings would fail.
    m.KeySignature = KeySignature(KeySignatureMode::Major, i < 3 ? 0 : (i < 6 ? 2 : -3));
    m.Bpm = static_cast<float>(90 + i);
  }
  staff->Measures[2]->HasRepeatStart = true;
  staff->Measures[4]->HasRepeatEnd = true;
  Score score({MakePart("Violin", {staff})});
  // An index of -1 means append; with one part present the new one gets index 1, and the record
  // carries that real index.
  const PartOrStaffChange change = score.AddPart(PartInstrumentType::AcousticGrandPiano, -1);
  ASSERT_TRUE(ScoreIsValid(score));
  EXPECT_EQ(change.PartIndex, 1);
  // Changes to a whole part have no staff, which the record marks with -1.
  EXPECT_EQ(change.StaffIndexInPart, -1);
  EXPECT_EQ(change.ChangeType, PartOrStaffChangeType::AddPart);
  const Part& piano = *score.Parts[1];
  ASSERT_EQ(piano.Staves.size(), 2u);
  EXPECT_EQ(score.AllStaves.size(), 3u);
  // The clefs come from the instrument; key, tempo and repeat signs come from the staff already in
  // the score.
  const ClefType clefs[] = {ClefType::Treble, ClefType::Bass};
  for (size_t s = 0; s < 2; ++s) {
    const Staff& added = *piano.Staves[s];
    ASSERT_EQ(added.Measures.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
      const Measure& m = *added.Measures[i];
      EXPECT_EQ(m.Clef.ClefType, clefs[s]);
      EXPECT_EQ(m.KeySignature, staff->Measures[i]->KeySignature);
      EXPECT_EQ(m.Bpm, staff->Measures[i]->Bpm);
      EXPECT_EQ(m.HasRepeatStart, staff->Measures[i]->HasRepeatStart);
      EXPECT_EQ(m.HasRepeatEnd, staff->Measures[i]->HasRepeatEnd);
      // The new measures hold a single rest of 3 beats, the full length of a 3/4 measure.
      EXPECT_EQ(Values(m), (std::vector<float>{3}));
      EXPECT_TRUE(m.Notes[0]->IsRest);
    }
  }
  const auto* info = dynamic_cast<const PartOrStaffChange::AddInfo<Part>*>(change.ChangeInfo.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(*info->New, piano);
  // The record keeps an equal but separate copy, so later edits of the score do not alter what was
  // recorded.
  EXPECT_NE(info->New.get(), score.Parts[1].get());
}

TEST(PartOperationsTest, IndexesRenameAndInstrument) {
  auto score = ThreeParts();
  EXPECT_EQ(score->AddPart(PartInstrumentType::Cello, 0).PartIndex, 0);
  EXPECT_EQ(score->Parts[1]->Name, "A");
  // Four parts exist after the insertion at 0, so appending gives index 4.
  EXPECT_EQ(score->AddPart(PartInstrumentType::Cello, -1).PartIndex, 4);

  const PartOrStaffChange rename = score->RenamePart(1, "Alpha", std::string("Al."));
  const auto* names = dynamic_cast<const PartOrStaffChange::RenameInfo*>(rename.ChangeInfo.get());
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->OldCompleteName, "A");
  EXPECT_EQ(names->NewCompleteName, "Alpha");
  // The part had no abbreviated name, and the record keeps that as an empty optional.
  EXPECT_FALSE(names->OldAbbreviatedName);
  EXPECT_EQ(names->NewAbbreviatedName, "Al.");

  // A copy is needed for the comparison, as the instrument change works on the live part. Both
  // names follow the new instrument, while the staff with its clef and notes stays as it was.
  const Staff before(*score->Parts[1]->Staves[0]);
  score->ChangeInstrument(1, PartInstrumentType::Viola);
  const std::string viola = PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Viola);
  EXPECT_EQ(score->Parts[1]->Name, viola);
  EXPECT_EQ(score->Parts[1]->AbbreviatedName, viola);
  EXPECT_EQ(*score->Parts[1]->Staves[0], before);
}

TEST(PartOperationsTest, DeleteAndReorder) {
  Score lone({MakePart("Only", {MakeStaff(TimeSignature(4, 4), 1)})});
  // Caught by hand rather than with EXPECT_THROW so that the message can be compared as well.
  try {
    lone.DeletePart(0);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Cannot delete the only part in Score");
  }
  try {
    lone.DeleteStaff(0, 0);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Cannot delete the only Staff in Part");
  }
  // The refused deletions left the part in place.
  EXPECT_EQ(lone.Parts.size(), 1u);

  auto score = ThreeParts();
  const StaffPtr firstStaff = score->Parts[0]->Staves[0];
  // The target is the final position: moving 0 to 2 turns A, B, C into B, C, A.
  const PartOrStaffChange moved = score->ReorderPart(0, 2);
  EXPECT_EQ(score->Parts[0]->Name, "B");
  EXPECT_EQ(score->Parts[1]->Name, "C");
  EXPECT_EQ(score->Parts[2]->Name, "A");
  // The same staff object moves along, so pointers to it stay valid.
  EXPECT_EQ(score->AllStaves.back(), firstStaff);
  EXPECT_EQ(moved.ToString(), "[0, ReorderPart, 2]");

  // Index 1 refers to the order after the move, B, C, A, so C is deleted.
  const PartOrStaffChange deleted = score->DeletePart(1);
  const auto* info = dynamic_cast<const PartOrStaffChange::DeleteInfo<Part>*>(deleted.ChangeInfo.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Old->Name, "C");
  EXPECT_TRUE(ScoreIsValid(*score));
}

TEST(PartOperationsTest, StaffOperations) {
  auto score = ThreeParts();
  const PartOrStaffChange added = score->AddStaff({Clef(ClefType::Bass, 0), KeySignature()}, 1, -1);
  EXPECT_EQ(added.StaffIndexInPart, 1);
  EXPECT_EQ(score->Parts[1]->Staves[1]->Measures[0]->Clef.ClefType, ClefType::Bass);
  EXPECT_EQ(score->AllStaves.size(), 4u);

  // The clone lands right after its source and pushes the bass staff to index 2. It is recorded as
  // an added staff, with no kind of its own.
  const PartOrStaffChange clone = score->CloneStaff(1, 0);
  EXPECT_EQ(clone.ChangeType, PartOrStaffChangeType::AddStaff);
  EXPECT_EQ(clone.StaffIndexInPart, 1);
  EXPECT_EQ(*score->Parts[1]->Staves[1], *score->Parts[1]->Staves[0]);

  const PartOrStaffChange reorder = score->ReorderStaff(1, 0, 2);
  EXPECT_EQ(reorder.ToString(), "[1, 0, ReorderStaff, 2]");
  // After the move the order is clone, bass, source, so index 2 removes the source. That takes the
  // five staves back to four.
  const PartOrStaffChange removed = score->DeleteStaff(1, 2);
  EXPECT_EQ(removed.ChangeType, PartOrStaffChangeType::DeleteStaff);
  EXPECT_EQ(score->AllStaves.size(), 4u);
  EXPECT_TRUE(ScoreIsValid(*score));

  EXPECT_EQ(removed, removed);
  EXPECT_FALSE(removed == reorder);
}

}  // namespace
