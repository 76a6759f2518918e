/*
 * Exercises Staff on its own: indexing, stepping and searching over entries, summing lengths, stem
 * directions, copying and the tie rules that StaffIsValid enforces. Most tests share a fixture of
 * three 4/4 measures with 3, 1 and 4 entries, chosen so that walks cross barlines, a chord and a
 * rest. A NoteIndex here names measure, entry and chord sub-note, with -1 for the entry as a
 * whole. The index expectations all depend on that fixture, so a change to it has to be carried
 * through them.
 */
#include <gtest/gtest.h>

#include "score/Staff.h"
#include "score/support/ScoreBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

// The arguments are octave, step and alteration, with steps counted from C as 0, so B is 6.
const Pitch C4(4, 0, 0), E4(4, 2, 0), G4(4, 4, 0), B4(4, 6, 0), C5(5, 0, 0), A4(4, 5, 0);

// Three 4/4 measures: [C4 q, chord(G4,E4) q, rest h], [whole E4 tied in from... no: whole B4], [4 quarters].
class StaffFixture : public ::testing::Test {
 protected:
  // GoogleTest calls this before each TEST_F, so edits in one test never reach another. If the
  // assertion fails, the test body is skipped.
  void SetUp() override {
    staff = std::make_shared<Staff>();
    staff->Measures.push_back(MakeMeasure(TimeSignature(4, 4), {MakeNote(1, C4), MakeChord(1, {G4, E4}), MakeRest(2)}));
    staff->Measures.push_back(MakeMeasure(TimeSignature(4, 4), {MakeNote(4, B4)}));
    staff->Measures.push_back(
        MakeMeasure(TimeSignature(4, 4), {MakeNote(1, C5), MakeNote(1, A4), MakeNote(1, G4), MakeNote(1, E4)}));
    ASSERT_TRUE(StaffIsValid(*staff));
  }
  StaffPtr staff;
};

TEST_F(StaffFixture, IndexersAndValidity) {
  // Sub-index -1 gives the chord entry itself, the same pointer as At; 0 and 1 give its G4 and E4,
  // and 2 is out of range.
  EXPECT_EQ((*staff)[NoteIndex(0, 1, -1)], staff->At(0, 1));
  EXPECT_EQ((*staff)[NoteIndex(0, 1, 1)]->Pitch, E4);
  EXPECT_THROW((void)(*staff)[3], std::out_of_range);
  EXPECT_THROW((void)staff->At(1, 1), std::out_of_range);
  EXPECT_THROW((void)(*staff)[NoteIndex(0, 1, 2)], std::out_of_range);
  EXPECT_TRUE(staff->IsNoteIndexValid({0, 1, 1}));
  EXPECT_TRUE(staff->IsNoteIndexValid({0, 1, -1}));
  // A sub-index of 0 is valid only on a chord, and entry 0 is a single note.
  EXPECT_FALSE(staff->IsNoteIndexValid({0, 0, 0}));
  EXPECT_FALSE(staff->IsNoteIndexValid({0, 3, -1}));
  EXPECT_FALSE(staff->IsNoteIndexValid({3, 0, -1}));
  EXPECT_FALSE(staff->IsNoteIndexValid({-1, 0, -1}));
  // Consecutive means neighbouring entries: two sub-notes of one chord are not, the last entry of
  // a measure and the first of the next are, and (0, 1) to (1, 0) fails because the rest lies
  // between.
  EXPECT_FALSE(staff->AreNotesConsecutiveInOrder({0, 1, 0}, {0, 1, 1}));
  EXPECT_TRUE(staff->AreNotesConsecutiveInOrder({0, 2, -1}, {1, 0, -1}));
  EXPECT_FALSE(staff->AreNotesConsecutiveInOrder({0, 1, -1}, {1, 0, -1}));
  EXPECT_TRUE(staff->AreNotesConsecutiveInOrder({2, 0, -1}, {2, 1, -1}));
}

TEST_F(StaffFixture, IterateNoteIndexStopsAtTheEnds) {
  struct Case { NoteIndex from; int advancement; NoteIndex to; };
  // Counted through the barlines, the entries are (0, 0), (0, 1), (0, 2), (1, 0) and then (2, 0)
  // to (2, 3). So 3 steps from the first give (1, 0), and 2 back from (2, 0) give (0, 2). A walk
  // that hits an end stays there, and an index that does not move keeps its sub-index.
  for (const Case& c : {Case{{0, 0, -1}, 3, {1, 0, -1}}, Case{{0, 0, -1}, 4, {2, 0, -1}},
                        Case{{2, 3, -1}, 5, {2, 3, -1}}, Case{{0, 0, 1}, -4, {0, 0, 1}},
                        Case{{2, 0, -1}, -2, {0, 2, -1}}, Case{{1, 0, 2}, 0, {1, 0, 2}},
                        Case{{2, 1, -1}, 100, {2, 3, -1}}}) {
    SCOPED_TRACE(c.from.ToString() + " by " + std::to_string(c.advancement));
    EXPECT_EQ(staff->IterateNoteIndex(c.from, c.advancement), c.to);
  }
  // With no entries to step to, the index comes back unchanged in both directions.
  Staff empty;
  EXPECT_EQ(empty.IterateNoteIndex({0, 0, -1}, 3), NoteIndex(0, 0, -1));
  EXPECT_EQ(empty.IterateNoteIndex({0, 0, -1}, -3), NoteIndex(0, 0, -1));
}

TEST_F(StaffFixture, Searches) {
  auto pitched = [](const Note& n) { return !n.IsRest; };
  auto isE4 = [](const Note& n) { return n.Pitch == E4; };
  NoteIndex found;
  // The search begins after the given position. From the rest at (0, 2) it reaches (1, 0), and
  // from (2, 3) it fails although that note itself has a pitch.
  EXPECT_TRUE(staff->SearchForwardForNote(0, 2, pitched, found, false));
  EXPECT_EQ(found, NoteIndex(1, 0, -1));
  EXPECT_FALSE(staff->SearchForwardForNote(2, 3, pitched, found, false));
  // A failed search resets the result to (0, 0, 0), so only the returned flag tells whether the
  // index means anything.
  EXPECT_EQ(found, NoteIndex(0, 0, 0));
  EXPECT_FALSE(staff->SearchForwardForNote(5, 0, pitched, found, false));
  // With chord notes included, each sub-note is tested and the hit carries its sub-index, here 1
  // for the E4 below G4.
  EXPECT_TRUE(staff->SearchForwardForNote(0, 0, isE4, found, true));
  EXPECT_EQ(found, NoteIndex(0, 1, 1));
  // Without chord notes the container is tested (and has no pitch).
  EXPECT_TRUE(staff->SearchForwardForNote(0, 0, isE4, found, false));
  EXPECT_EQ(found, NoteIndex(2, 3, -1));

  EXPECT_TRUE(staff->SearchBackwardForNote(1, 0, pitched, found, false));
  EXPECT_EQ(found, NoteIndex(0, 1, -1));
  // Backwards the start is left out as well, so the search begins at 4, one past the last entry,
  // to let (2, 3) be found.
  EXPECT_TRUE(staff->SearchBackwardForNote(2, 4, [](const Note& n) { return n.Pitch == E4; }, found, false));
  EXPECT_EQ(found, NoteIndex(2, 3, -1));
  EXPECT_FALSE(staff->SearchBackwardForNote(0, 0, pitched, found, true));
  EXPECT_EQ(found, NoteIndex(0, 0, 0));
}

// The two flags say whether the first and the last entry belong to the result. Entries are listed
// whole: two sub-notes of one chord give a single index with -1. A reversed range is empty, and an
// end beyond the staff stops at the last entry.
TEST_F(StaffFixture, IterateNotesBetween) {
  using V = std::vector<NoteIndex>;
  EXPECT_EQ(staff->IterateNotesBetween({0, 1, 0}, {0, 1, 1}, true, true), (V{{0, 1, -1}}));
  EXPECT_EQ(staff->IterateNotesBetween({0, 0, -1}, {0, 1, -1}, false, false), V{});
  EXPECT_EQ(staff->IterateNotesBetween({0, 2, -1}, {2, 1, -1}, false, true), (V{{1, 0, -1}, {2, 0, -1}, {2, 1, -1}}));
  EXPECT_EQ(staff->IterateNotesBetween({0, 1, -1}, {2, 0, -1}, true, false), (V{{0, 1, -1}, {0, 2, -1}, {1, 0, -1}}));
  EXPECT_EQ(staff->IterateNotesBetween({2, 1, -1}, {0, 0, -1}, true, true), V{});
  EXPECT_EQ(staff->IterateNotesBetween({2, 2, -1}, {9, 0, -1}, true, true), (V{{2, 2, -1}, {2, 3, -1}}));
}

TEST_F(StaffFixture, SumLengthOfNotesOfRange) {
  EXPECT_DOUBLE_EQ(staff->SumLengthOfNotesOfRange({0, 1, -1}, {0, 1, 0}), 1.0);
  // Both ends count: 1 + 2 from the first measure, 4 for the whole second one, and 1 + 1 from the
  // third.
  EXPECT_DOUBLE_EQ(staff->SumLengthOfNotesOfRange({0, 1, -1}, {2, 1, -1}), 3 + 4 + 2);
  EXPECT_DOUBLE_EQ(staff->SumLengthOfNotesOfRange({0, 0, -1}, {2, 3, -1}), 12.0);
  EXPECT_DOUBLE_EQ(staff->SumLengthOfNotesOfRange({2, 1, -1}, {2, 2, -1}), 2.0);
  // A whole measure counts its time signature even when its tuplets do not add up exactly.
  Staff tuplets;
  std::vector<NotePtr> notes;
  for (int i = 0; i < 9; ++i) {
    NotePtr n = MakeNote(1, C4);
    TimeModification t(TupletType::Triplet);
    // Three triplet eighths make one beat, so nine fill 3/4, but a third has no exact float value
    // and the sum of nine may miss 3.
    n->Length = Length(0.5f * t.Value, LengthType::Eighth, false, t);
    notes.push_back(n);
  }
  tuplets.Measures.push_back(MakeMeasure(TimeSignature(3, 4), notes));
  // Compared exactly, not within a tolerance, because the range covers the whole measure.
  EXPECT_EQ(tuplets.SumLengthOfNotesOfRange({0, 0, -1}, {0, 8, -1}), 3.0);
}

// Stem direction is decided from the middle line, which is B4 in the treble clef: on or above it
// the stem points down.
TEST(StaffStemsTest, DirectionsAndPickedOctaves) {
  const Clef treble(ClefType::Treble, 0);
  EXPECT_TRUE(Staff::IsStemDown(*MakeNote(1, B4), treble));
  EXPECT_FALSE(Staff::IsStemDown(*MakeNote(1, A4), treble));
  // C5 lies one step above the middle line and A4 one below; this even case goes down.
  EXPECT_TRUE(Staff::IsStemDown(*MakeChord(1, {C5, A4}), treble));
  // The clef's octave shift counts too: with a shift of 1 the same B4 no longer reaches the middle
  // line.
  EXPECT_FALSE(Staff::IsStemDown(*MakeNote(1, B4), Clef(ClefType::Treble, 1)));
  // In steps from B4, G4 is -2 and each C5 is +1, while the rest has no pitch. Up to index 3 the
  // steps add up to 0 and the stems go down; up to index 2 they add up to -1 and go up. The last
  // index is included, so 4 is out of range.
  std::vector<NotePtr> notes{MakeNote(0.5f, G4), MakeRest(0.5f), MakeNote(0.5f, C5), MakeNote(0.5f, C5)};
  EXPECT_TRUE(Staff::AreStemsDown(notes, 0, 3, treble));
  EXPECT_FALSE(Staff::AreStemsDown(notes, 0, 2, treble));
  EXPECT_FALSE(Staff::AreStemsDown(notes, 0, 1, treble));
  EXPECT_THROW((void)Staff::AreStemsDown(notes, 0, 4, treble), std::out_of_range);
  EXPECT_EQ(Staff::OctaveOfPitch(ClefType::Treble, 0, true), 5);
  // For the same step the flag can pick another octave: B is 4 with false and 5 with true.
  EXPECT_EQ(Staff::OctaveOfPitch(ClefType::Treble, 6, false), 4);
  EXPECT_EQ(Staff::OctaveOfPitch(ClefType::Treble, 6, true), 5);
  EXPECT_EQ(Staff::OctaveOfPitch(ClefType::Bass, 2, false), 2);
}

TEST_F(StaffFixture, CopiesAreDeepWithFreshChanges) {
  // Recorded before copying to show that the copy starts with no changes and that change records
  // play no part in equality.
  staff->Changes().AddMeasureChange(1, MeasureChangeType::Change);
  auto copy = std::make_shared<Staff>(*staff);
  EXPECT_EQ(*copy, *staff);
  EXPECT_FALSE(copy->Changes().HasChanges());
  EXPECT_NE(copy->Measures[0], staff->Measures[0]);
  // Sub-notes must be cloned as well, or an edit inside a copied chord would alter the source.
  EXPECT_NE(copy->At(0, 1)->ChordNotes[0], staff->At(0, 1)->ChordNotes[0]);
  copy->At(2, 0)->Pitch = C4;
  EXPECT_FALSE(*copy == *staff);
  auto copies = Staff::CopyStaves({staff, copy});
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(*copies[1], *copy);
  EXPECT_NE(copies[0], staff);
  EXPECT_TRUE(StaffIsValid(*copies[0]));
  EXPECT_NE(staff->ToString().find("Measure [Bpm: 120, TS: 4/4"), std::string::npos);
}

// A tie needs a start flag, an end flag on the following note and equal pitches. The steps add
// these one at a time, and the staff becomes valid only with the last.
TEST(StaffInvariantsTest, TiesMustPairAcrossBarlines) {
  auto staff = std::make_shared<Staff>();
  NotePtr last = MakeNote(1, C4);
  last->IsStartOfTie = true;
  staff->Measures.push_back(MakeMeasure(TimeSignature(1, 4), {last}));
  staff->Measures.push_back(MakeMeasure(TimeSignature(1, 4), {MakeNote(1, E4)}));
  EXPECT_FALSE(StaffIsValid(*staff));
  staff->Measures[1]->Notes[0]->Pitch = C4;
  EXPECT_FALSE(StaffIsValid(*staff));
  staff->Measures[1]->Notes[0]->IsEndOfTie = true;
  EXPECT_TRUE(StaffIsValid(*staff));
}

}  // namespace
