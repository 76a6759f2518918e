/*
 * Checks how a staff moves its notes to other pitches: by semitones, by scale steps, to a picked
 * step, through a key change and by adding an accidental. A test builds a small staff in memory,
 * calls the operation with note indexes of measure, entry and chord note, and reads the result
 * back from that staff. A chord note of -1 addresses the entry as a whole. Ties, slurs and chord
 * order are checked beside the pitch, because a move can break them.
 */
#include <gtest/gtest.h>

#include "score/support/EditBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

// The lengths given to the builders add up to 4 in each measure, such as 1 + 1 + 2, so the staves
// start out full.
const TimeSignature kFourFour(4, 4);

// The key goes in after the staff is built and before any move, because the spelling of the result
// depends on it.
StaffPtr OneNote(Pitch pitch, int fifths) {
  auto staff = StaffOf(kFourFour, {{MakeNote(4, pitch)}});
  staff->Measures[0]->KeySignature = KeySignature(KeySignatureMode::Major, fifths);
  return staff;
}

TEST(TransposeTest, SpellingTable) {
  struct Case {
    Pitch from;
    int fifths;
    int amount;
    bool semitones;
    Pitch expected;
  };
  // Semitone moves outside the key spell upward with sharps and downward with flats, but a note of
  // the key wins: A4 plus 1 in F major is B flat, not A sharp. Step moves count scale steps and
  // take the key's accidental. From B4, step 6 + 1 = 7 wraps to step 0 of octave 5.
  const Case cases[] = {
      {C4, 0, 1, true, Pitch(4, 0, 1)},             // C sharp
      {D4, 0, -1, true, Pitch(4, 1, -1)},           // D flat
      {C4, -1, 6, true, Pitch(4, 3, 1)},            // F sharp in F major
      {Pitch(4, 5, 0), -1, 1, true, Pitch(4, 6, -1)},  // B flat in F major
      {E4, 0, 1, true, F4},
      {Pitch(4, 3, 1), 1, 1, false, G4},             // F sharp up a step in G major
      {G4, 1, -1, false, Pitch(4, 3, 1)},            // G down a step in G major
      {F4, 1, 1, false, G4},
      {Pitch(4, 6, 0), 0, 1, false, Pitch(5, 0, 0)},  // steps carry the octave
  };
  for (const Case& c : cases) {
    auto staff = OneNote(c.from, c.fifths);
    staff->Transpose({{0, 0, -1}}, c.amount, c.semitones);
    EXPECT_EQ(PitchAt(*staff, 0, 0), c.expected) << c.from.ToString() << " by " << c.amount;
  }
}

TEST(TransposeTest, ZeroRecordsNothing) {
  auto staff = OneNote(C4, 0);
  staff->Transpose({{0, 0, -1}}, 0, true);
  EXPECT_FALSE(staff->Changes().HasChanges());
  EXPECT_TRUE(staff->Changes().LegacyChangedNoteIndexes.empty());
}

// A tie needs equal pitches at both ends. Moving both C4 notes to D4 keeps it; moving the first
// alone clears the flags on both, even on the note that was not selected.
TEST(TransposeTest, TiesFollowTheMovedNotes) {
  auto both = StaffOf(kFourFour, {{Tied(MakeNote(2, C4), true, false), Tied(MakeNote(2, C4), false, true)}});
  both->Transpose({{0, 0, -1}, {0, 1, -1}}, 2, true);
  EXPECT_TRUE(both->At(0, 0)->IsStartOfTie && both->At(0, 1)->IsEndOfTie);
  EXPECT_EQ(PitchAt(*both, 0, 1), D4);

  auto first = StaffOf(kFourFour, {{Tied(MakeNote(2, C4), true, false), Tied(MakeNote(2, C4), false, true)}});
  first->Transpose({{0, 0, -1}}, 2, true);
  EXPECT_FALSE(first->At(0, 0)->IsStartOfTie);
  EXPECT_FALSE(first->At(0, 1)->IsEndOfTie);
  EXPECT_TRUE(StaffIsValid(*first));
}

// The tie runs from entry 0 to entry 2 across a D4. Two semitones down makes that note C4 too, so
// it has to end one tie and start the next.
TEST(TransposeTest, NoteMovedIntoASpanningTieJoinsIt) {
  auto staff = StaffOf(kFourFour, {{Tied(MakeNote(1, C4), true, false), MakeNote(1, D4),
                                    Tied(MakeNote(1, C4), false, true), MakeRest(1)}});
  staff->Transpose({{0, 1, -1}}, -2, true);
  EXPECT_EQ(PitchAt(*staff, 0, 1), C4);
  EXPECT_TRUE(staff->At(0, 1)->IsStartOfTie && staff->At(0, 1)->IsEndOfTie);
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(TransposeTest, ChordSubNotesAreResortedOnce) {
  auto staff = StaffOf(kFourFour, {{MakeChord(4, {G4, E4, C4})}});
  staff->Transpose({{0, 0, 1}, {0, 0, 2}}, 9, true);  // E4 -> C sharp 5, C4 -> A4
  // Chord notes run from high to low. The indexes 1 and 2 refer to the order before the move;
  // afterwards the untouched G4 is the lowest and comes last.
  const Note& chord = *staff->At(0, 0);
  EXPECT_EQ(*chord.ChordNotes[0]->Pitch, Pitch(5, 0, 1));
  EXPECT_EQ(*chord.ChordNotes[1]->Pitch, Pitch(4, 5, 0));
  EXPECT_EQ(*chord.ChordNotes[2]->Pitch, G4);
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(TransposeTest, KeySignatureChange) {
  auto staff = OneNote(C4, 0);
  staff->TransposeByKeySignatureChange({{0, 0, -1}}, KeySignature(KeySignatureMode::Major, 0),
                                       KeySignature(KeySignatureMode::Major, 5));
  // Going from no sharps to five moves the note up by 11 semitones, not down by 1.
  EXPECT_EQ(PitchAt(*staff, 0, 0).ToTotalSemitones(), C4.ToTotalSemitones() + 11);
}

TEST(ChangePitchToStepTest, RestsAndChords) {
  auto staff = StaffOf(kFourFour, {{MakeRest(1), Slurred(MakeChord(1, {G4, E4, C4}), true, false),
                                    Slurred(MakeNote(2, D4), false, true)}});
  staff->Measures[0]->KeySignature = KeySignature(KeySignatureMode::Major, 1);
  std::vector<NoteIndex> written;
  EXPECT_TRUE(staff->ChangePitchToStep({{0, 0, -1}}, 3, true, [&](const NoteIndex& i) { written.push_back(i); }));
  EXPECT_EQ(PitchAt(*staff, 0, 0), Pitch(5, 3, 1));  // F sharp 5
  EXPECT_EQ(written, (std::vector<NoteIndex>{{0, 0, -1}}));

  // A chord given one step collapses to a single note, which must keep the slur start or the slur
  // ending on entry 2 would lose its partner.
  EXPECT_TRUE(staff->ChangePitchToStep({{0, 1, -1}}, 0, false));
  const Note& single = *staff->At(0, 1);
  EXPECT_FALSE(single.IsChord());
  EXPECT_TRUE(single.IsStartOfSlur);
  EXPECT_EQ(single.Pitch->Step, 0);
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(ChangePitchToStepTest, EveryNoteTakesThePickedStepInKeysOfSixOrSevenAccidentals) {
  struct Case {
    int fifths;
    int step;
    int alter;
  };
  // Some of these spellings sound like a neighbouring step: E sharp sounds as F. Comparing step
  // and alter, not semitones, catches a note that lands on the neighbour.
  const Case cases[] = {{6, 2, 1}, {7, 6, 1}, {-6, 0, -1}, {-7, 3, -1}, {7, 2, 1}, {-7, 6, -1}};
  for (const Case& c : cases) {
    // A note to move, a rest beside it and a note already elsewhere: all end on the step.
    auto staff = StaffOf(kFourFour, {{MakeNote(1, G4), MakeRest(1), MakeNote(2, Pitch(4, 1, 0))}});
    staff->Measures[0]->KeySignature = KeySignature(KeySignatureMode::Major, c.fifths);
    EXPECT_TRUE(staff->ChangePitchToStep({{0, 0, -1}, {0, 1, -1}, {0, 2, -1}}, c.step, false));
    for (int n = 0; n < 3; ++n) {
      const Pitch pitch = PitchAt(*staff, 0, n);
      EXPECT_EQ(pitch.Step, c.step) << "fifths " << c.fifths << " entry " << n;
      EXPECT_EQ(pitch.Alter, c.alter) << "fifths " << c.fifths << " entry " << n;
      EXPECT_EQ(pitch, PitchAt(*staff, 0, 0));
    }
  }
}

TEST(AddAccidentalTest, FollowsTheTieChain) {
  auto staff = StaffOf(kFourFour, {{Tied(MakeNote(4, F4), true, false)}, {Tied(MakeNote(4, F4), true, true)},
                                   {Tied(MakeNote(4, F4), false, true)}});
  EXPECT_EQ(staff->AddAccidentalToNote({0, 0, -1}, 1),
            (std::vector<NoteIndex>{{0, 0, -1}, {1, 0, -1}, {2, 0, -1}}));
  for (int m = 0; m < 3; ++m) EXPECT_EQ(PitchAt(*staff, m, 0), Pitch(4, 3, 1));
  EXPECT_TRUE(staff->At(0, 0)->IsStartOfTie && staff->At(2, 0)->IsEndOfTie);
  // The sharp is already there, so a second call changes nothing and reports no indexes.
  EXPECT_TRUE(staff->AddAccidentalToNote({0, 0, -1}, 1).empty());
}

}  // namespace
