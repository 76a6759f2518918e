/*
 * Exercises edits that have to keep tie and slur flags paired: deleting notes and decorators,
 * placing ties and slurs, and repairing flags with FixTiesAndSlurs. A tie or slur is stored only
 * as start and end flags on separate notes, so an edit at one end has to find and correct the
 * other, perhaps in another measure. The tests therefore check the flags, then often StaffIsValid
 * or a repair run that must find nothing left to do. Recorded changes are checked too, since an
 * edit without effect must not report any.
 */
#include <gtest/gtest.h>

#include "score/ScoreException.h"
#include "score/support/EditBuilders.h"
#include "score/support/ScoreInvariants.h"
#include "support/LogCapture.h"

using namespace melodeck;
using namespace score_test;

namespace {

const TimeSignature kFourFour(4, 4);

// Four quarter C4s per measure.
StaffPtr Quarters(int measures, Pitch pitch = C4) {
  return MakeStaff(kFourFour, measures, {MakeNote(1, pitch), MakeNote(1, pitch), MakeNote(1, pitch), MakeNote(1, pitch)});
}

// The middle note ends one tie and starts another, so deleting it leaves its neighbours with flags
// that have no partner. Both must be cleared by the deletion itself.
TEST(DeleteNoteTest, MiddleOfATieChainClearsBothNeighbours) {
  auto staff = StaffOf(kFourFour, {{Tied(MakeNote(1, C4), true, false), Tied(MakeNote(1, C4), true, true),
                                    Tied(MakeNote(1, C4), false, true), MakeRest(1)}});
  EXPECT_TRUE(staff->DeleteNote(0, 1, -1));
  EXPECT_TRUE(staff->At(0, 1)->IsRest);
  EXPECT_FALSE(staff->At(0, 0)->IsStartOfTie);
  EXPECT_FALSE(staff->At(0, 2)->IsEndOfTie);
  const Staff copy(*staff);
  // The repair must find nothing to do. The arguments 0 and -1 make it cover the staff from the
  // first measure to the end.
  staff->FixTiesAndSlurs(0, -1);
  EXPECT_EQ(*staff, copy);
  EXPECT_TRUE(StaffIsValid(*staff));
  EXPECT_FALSE(staff->DeleteNote(0, 1, -1)) << "a rest is not deleted";
}

// Removing one of two sub-notes turns the chord into a plain note. That note has to gather its
// state from two places: pitch and tie from the remaining sub-note, slur and length from the chord
// entry.
TEST(DeleteNoteTest, ChordSubNotes) {
  auto chord = Slurred(MakeChord(2, {E4, C4}), true, false);
  chord->ChordNotes[1]->IsStartOfTie = true;
  auto staff = StaffOf(kFourFour, {{chord, Slurred(Tied(MakeNote(2, C4), false, true), false, true)}});
  ASSERT_TRUE(StaffIsValid(*staff));
  EXPECT_TRUE(staff->DeleteNote(0, 0, 0));
  const Note& left = *staff->At(0, 0);
  EXPECT_FALSE(left.IsChord());
  EXPECT_EQ(left.Pitch, C4);
  EXPECT_TRUE(left.IsStartOfTie);
  EXPECT_TRUE(left.IsStartOfSlur);
  EXPECT_FLOAT_EQ(left.Length.Value, 2.0f);

  // A chord that loses its last sub-note becomes a rest, never a pitchless note.
  auto lone = Note::CreateChordedNote(MakeNote(1, G4));
  auto single = StaffOf(kFourFour, {{lone, MakeRest(1), MakeRest(2)}});
  EXPECT_TRUE(single->DeleteNote(0, 0, 0));
  EXPECT_TRUE(single->At(0, 0)->IsRest);
  EXPECT_FALSE(single->At(0, 0)->IsChord());
  EXPECT_TRUE(StaffIsValid(*single));
}

// DeleteNotes takes indexes as they were before the call, groups neighbours into runs and leaves
// one rest per run. Two quarters become a rest of 2, and only that rest is recorded as a changed
// note.
TEST(DeleteNotesTest, RunsMergeRestsAndShiftLaterRuns) {
  auto staff = Quarters(1);
  EXPECT_TRUE(staff->DeleteNotes({{0, 0, -1}, {0, 1, -1}}));
  EXPECT_EQ(Values(*staff->Measures[0]), (std::vector<float>{2, 1, 1}));
  EXPECT_EQ(staff->Changes().LegacyChangedNoteIndexes, (std::vector<NoteIndex>{{0, 0, -1}}));

  // The same two notes deleted by separate calls stay two rests of 1, so merging belongs to the
  // group call alone.
  auto separate = Quarters(1);
  separate->DeleteNote(0, 0, -1);
  separate->DeleteNote(0, 1, -1);
  EXPECT_EQ(Values(*separate->Measures[0]), (std::vector<float>{1, 1, 1, 1}));

  // Eight eighths: runs {0,1} and {4,5}; the second is addressed one lower after the first merged.
  auto eighths = MakeStaff(kFourFour, 1, std::vector<NotePtr>(8, MakeNote(0.5f, C4)));
  // The vector constructor repeats one pointer eight times. Copying gives each entry a Note of its
  // own, since an edit through a shared one would show in all of them.
  for (auto& n : eighths->Measures[0]->Notes) n = Note::Copy(*n);
  EXPECT_TRUE(eighths->DeleteNotes({{0, 0, -1}, {0, 1, -1}, {0, 4, -1}, {0, 5, -1}}));
  // Entries 4 and 5 sit at 3 and 4 once the first run has become one rest. The result still adds
  // up to 1 + 0.5 + 0.5 + 1 + 0.5 + 0.5 = 4 beats.
  EXPECT_EQ(Values(*eighths->Measures[0]), (std::vector<float>{1, 0.5f, 0.5f, 1, 0.5f, 0.5f}));
  EXPECT_TRUE(MeasureIsValid(*eighths->Measures[0]));

  auto chord = StaffOf(kFourFour, {{MakeChord(4, {G4, E4, C4})}});
  // Sub-indexes also refer to the chord before the call: taking out 0 moves C4 from 2 to 1, and
  // still E4 must be the one that stays.
  EXPECT_TRUE(chord->DeleteNotes({{0, 0, 0}, {0, 0, 2}}));
  EXPECT_FALSE(chord->At(0, 0)->IsChord());
  EXPECT_EQ(chord->At(0, 0)->Pitch, E4);

  // Every sub-note named separately deletes the whole chord.
  auto all = StaffOf(kFourFour, {{MakeChord(4, {G4, E4, C4})}});
  EXPECT_TRUE(all->DeleteNotes({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}));
  EXPECT_TRUE(all->At(0, 0)->IsRest);
  EXPECT_TRUE(StaffIsValid(*all));
}

// Each row gives the notes of one 4/4 measure and the flags expected after the repair. Flags
// without a partner are dropped; a tie whose ends match is completed by flagging notes of equal
// pitch between them.
TEST(FixTiesAndSlursTest, RepairsTable) {
  struct Case {
    const char* name;
    std::vector<NotePtr> notes;
    std::vector<std::pair<bool, bool>> ties;   // start, end per entry after the repair
    std::vector<std::pair<bool, bool>> slurs;  // start, end per entry after the repair
  };
  std::vector<Case> cases;
  cases.push_back({"open start without a later equal pitch",
                   {Tied(MakeNote(1, C4), true, false), MakeNote(1, D4), MakeRest(2)},
                   {{false, false}, {false, false}, {false, false}},
                   {{false, false}, {false, false}, {false, false}}});
  cases.push_back({"end without start", {MakeNote(1, C4), Tied(MakeNote(1, D4), false, true), MakeRest(2)},
                   {{false, false}, {false, false}, {false, false}},
                   {{false, false}, {false, false}, {false, false}}});
  // The end at E4 pairs with the nearest start before it, D4, which leaves the start at C4 without
  // a partner.
  cases.push_back({"second slur start drops the first",
                   {Slurred(MakeNote(1, C4), true, false), Slurred(MakeNote(1, D4), true, false),
                    Slurred(MakeNote(1, E4), false, true), MakeRest(1)},
                   {{false, false}, {false, false}, {false, false}, {false, false}},
                   {{false, false}, {true, false}, {false, true}, {false, false}}});
  cases.push_back({"slur end without start", {MakeNote(1, C4), Slurred(MakeNote(1, D4), false, true), MakeRest(2)},
                   {{false, false}, {false, false}, {false, false}},
                   {{false, false}, {false, false}, {false, false}}});
  cases.push_back({"a tie runs through a note of another pitch, which is left alone",
                   {Tied(MakeNote(1, C4), true, false), MakeNote(1, D4), Tied(MakeNote(1, C4), false, true), MakeRest(1)},
                   {{true, false}, {false, false}, {false, true}, {false, false}},
                   {{false, false}, {false, false}, {false, false}, {false, false}}});
  // Only the second C4 gains flags, an end and a start; D4 lies inside the chain but has another
  // pitch.
  cases.push_back({"a chain broken in its middle is made whole through the equal pitch",
                   {Tied(MakeNote(1, C4), true, false), MakeNote(1, C4), MakeNote(1, D4), Tied(MakeNote(1, C4), false, true)},
                   {{true, false}, {true, true}, {false, false}, {false, true}},
                   {{false, false}, {false, false}, {false, false}, {false, false}}});
  for (Case& c : cases) {
    auto staff = StaffOf(kFourFour, {c.notes});
    staff->FixTiesAndSlurs(0, -1);
    // The number of checked entries comes from the ties list, so ties and slurs need one pair for
    // every note of the row; a shorter ties list would leave the last notes unchecked.
    for (size_t i = 0; i < c.ties.size(); ++i) {
      const Note& note = *staff->At(0, static_cast<int>(i));
      EXPECT_EQ(note.IsStartOfTie, c.ties[i].first) << c.name << " entry " << i;
      EXPECT_EQ(note.IsEndOfTie, c.ties[i].second) << c.name << " entry " << i;
      EXPECT_EQ(note.IsStartOfSlur, c.slurs[i].first) << c.name << " entry " << i;
      EXPECT_EQ(note.IsEndOfSlur, c.slurs[i].second) << c.name << " entry " << i;
    }
    EXPECT_TRUE(StaffIsValid(*staff)) << c.name;
  }
}

TEST(FixTiesAndSlursTest, TiesThroughEqualPitchesAndMovesChordFlags) {
  auto staff = StaffOf(kFourFour, {{Tied(MakeNote(4, C4), true, false)}, {MakeNote(4, C4)}, {Tied(MakeNote(4, C4), false, true)}});
  staff->FixTiesAndSlurs(0, -1);
  EXPECT_TRUE(staff->At(1, 0)->IsStartOfTie && staff->At(1, 0)->IsEndOfTie);
  // The outer notes already carried the right flags, so only the middle measure may be reported as
  // changed.
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Change(1)}));

  // When a chord holds the same pitch twice, the tie flag belongs on the first of the two and the
  // repair moves it there.
  auto chord = MakeChord(4, {C4, C4});
  chord->ChordNotes[1]->IsStartOfTie = true;
  auto twice = StaffOf(kFourFour, {{chord}, {Tied(MakeNote(4, C4), false, true)}});
  twice->FixTiesAndSlurs(0, -1);
  EXPECT_TRUE(twice->At(0, 0)->ChordNotes[0]->IsStartOfTie);
  EXPECT_FALSE(twice->At(0, 0)->ChordNotes[1]->IsStartOfTie);
}

// Deleting an accidental does not simply set the alteration to 0. The note takes the alteration of
// an earlier note of the same step in the measure if there is one, and otherwise that of the key
// signature.
TEST(DecoratorTest, AccidentalTieAndSlur) {
  const KeySignature gMajor(KeySignatureMode::Major, 1);
  struct Case {
    KeySignature key;
    std::vector<NotePtr> notes;
    int expectedAlter;
  };
  // Step 3 is F. In G major a lone F sharp stays at 1; after an F flat in the same measure the
  // second F becomes -1; in C major it becomes 0.
  const Case cases[] = {
      {gMajor, {MakeNote(1, Pitch(4, 3, 1)), MakeRest(3)}, 1},
      {gMajor, {MakeNote(1, Pitch(4, 3, -1)), MakeNote(1, Pitch(4, 3, 1)), MakeRest(2)}, -1},
      {KeySignature(KeySignatureMode::Major, 0), {MakeNote(1, Pitch(4, 3, 1)), MakeRest(3)}, 0},
  };
  for (const Case& c : cases) {
    auto staff = StaffOf(kFourFour, {c.notes});
    // Set before the deletion, because the resulting alteration is read from the measure's key.
    staff->Measures[0]->KeySignature = c.key;
    // Finds the note to edit from the row's length: rows with two entries have it at 0, the row
    // with three has it at 1, after the F flat.
    const int last = c.notes.size() == 2 ? 0 : 1;
    staff->DeleteDecorator_Accidental({0, last, -1});
    EXPECT_EQ(staff->At(0, last)->Pitch->Alter, c.expectedAlter);
  }

  // Has to exist before the calls whose messages it collects. Deleting a tie or slur that is not
  // there returns false and logs a message instead of throwing.
  testing_support::LogCapture logs;
  auto staff = StaffOf(kFourFour, {{MakeNote(1, C4), MakeRest(3)}});
  EXPECT_FALSE(staff->DeleteDecorator_Tie({0, 0, -1}));
  EXPECT_FALSE(staff->DeleteDecorator_Slur({0, 0, -1}));
  EXPECT_TRUE(logs.Contains("Trying to delete Tie from a note with no Tie"));
  EXPECT_TRUE(logs.Contains("Trying to delete Slur from a note with no Slur"));

  auto tied = StaffOf(kFourFour, {{Tied(MakeNote(2, C4), true, false), Tied(MakeNote(2, C4), false, true)}});
  // Only the starting note is named; the end flag on its partner has to go with it.
  EXPECT_TRUE(tied->DeleteDecorator_Tie({0, 0, -1}));
  EXPECT_FALSE(tied->At(0, 1)->IsEndOfTie);
}

// A slur, unlike a tie, may begin on a rest, so the search for the other end must not pass over
// rests.
TEST(DeleteNoteTest, SlurStartingOnARestIsFoundByTheDeletion) {
  auto staff = StaffOf(kFourFour, {{Slurred(MakeRest(1), true, false), MakeNote(1, C4), Slurred(MakeNote(2, D4), false, true)}});
  EXPECT_TRUE(staff->DeleteNote(0, 2, -1));
  EXPECT_FALSE(staff->At(0, 0)->IsStartOfSlur);
}

// Placing a tie also flags the notes of equal pitch in between, so a tie from the first to the
// third measure makes the second both end and start.
TEST(PlaceTieTest, Cases) {
  auto staff = StaffOf(kFourFour, {{MakeNote(4, C4)}, {MakeNote(4, C4)}, {MakeNote(4, C4)}});
  staff->PlaceTie({0, 0, -1}, {2, 0, -1});
  EXPECT_TRUE(staff->At(1, 0)->IsStartOfTie && staff->At(1, 0)->IsEndOfTie);
  // The two ends are recorded first and the notes between them afterwards; the comparison depends
  // on that order.
  EXPECT_EQ(staff->Changes().LegacyChangedNoteIndexes,
            (std::vector<NoteIndex>{{0, 0, -1}, {2, 0, -1}, {1, 0, -1}}));
  EXPECT_TRUE(StaffIsValid(*staff));

  // Emptied first, so that any record found afterwards comes from the second call. These notes are
  // tied already, hence nothing may be reported.
  staff->Changes().Clear();
  staff->PlaceTie({0, 0, -1}, {1, 0, -1});
  EXPECT_FALSE(staff->Changes().HasChanges());
  EXPECT_TRUE(staff->Changes().LegacyChangedNoteIndexes.empty());

  auto chord = StaffOf(kFourFour, {{MakeChord(2, {C4, C4}), MakeNote(2, C4)}});
  // The tie is asked for on sub-note 1 but lands on 0, the first sub-note of that pitch, in line
  // with what the repair does.
  chord->PlaceTie({0, 0, 1}, {0, 1, -1});
  EXPECT_TRUE(chord->At(0, 0)->ChordNotes[0]->IsStartOfTie);
  EXPECT_FALSE(chord->At(0, 0)->ChordNotes[1]->IsStartOfTie);

  auto other = StaffOf(kFourFour, {{MakeNote(2, E4), MakeNote(1, F4), MakeRest(1)}});
  const Staff before(*other);
  // Notes of different pitch cannot be tied, nor can a note and a rest. Both requests leave the
  // staff as it was, without an exception.
  other->PlaceTie({0, 0, -1}, {0, 1, -1});
  other->PlaceTie({0, 1, -1}, {0, 2, -1});
  EXPECT_EQ(*other, before);
}

// The target lies before the start, so the forward walk runs off the end of the staff without
// meeting it. Flags may be written only after the walk has succeeded, or the throw would leave a
// half-placed tie.
TEST(PlaceTieTest, FailedWalkThrowsAndChangesNothing) {
  auto staff = StaffOf(kFourFour, {{MakeNote(2, C4), MakeNote(2, C4)}, {MakeNote(4, C4)}});
  const Staff before(*staff);
  try {
    staff->PlaceTie({1, 0, -1}, {0, 0, -1});
    FAIL() << "no exception";
  } catch (const ScoreException& e) {
    EXPECT_STREQ(e.what(), "Error: couldn't find note on SearchForwardForNote starting at 1 0, but should have!");
  }
  EXPECT_EQ(*staff, before);
  EXPECT_FALSE(staff->Changes().HasChanges());
}

// Slur flags of the entries, as a text: "(" start, ")" end, "-" neither.
std::string Slurs(const Staff& staff) {
  std::string text;
  for (const MeasurePtr& measure : staff.Measures) {
    for (const NotePtr& note : measure->Notes) {
      // A note that both ends and starts a slur adds two characters, so the text grows longer than
      // the number of notes. The expected texts below have eight characters, which means no such
      // note may be left.
      text += note->IsEndOfSlur ? (note->IsStartOfSlur ? ")(" : ")") : (note->IsStartOfSlur ? "(" : "-");
    }
  }
  return text;
}

// Builds two measures of four quarters and sets slur flags from the text. It needs one character
// for each of the eight notes, and any character other than the brackets and 'x' sets no flag.
StaffPtr EightNotes(const std::string& slurs) {
  auto staff = MakeStaff(kFourFour, 2, {MakeNote(1, C4), MakeNote(1, D4), MakeNote(1, E4), MakeNote(1, F4)});
  size_t at = 0;
  for (const MeasurePtr& measure : staff->Measures) {
    for (const NotePtr& note : measure->Notes) {
      const char c = slurs[at++];
      note->IsStartOfSlur = c == '(' || c == 'x';
      note->IsEndOfSlur = c == ')' || c == 'x';
    }
  }
  return staff;
}

// Turns a position in the text into an index at four entries per measure: 5 becomes measure 1,
// entry 1.
NoteIndex Nth(int i) { return {i / 4, i % 4, -1}; }

// A new slur and the slurs it touches become one that reaches from the earliest start to the
// latest end, and flags left over inside it are cleared.
TEST(PlaceSlurTest, Table) {
  struct Case {
    const char* slurs;  // 'x' ends one slur and starts the next
    int from, to;
    const char* expected;
  };
  // In the first row the slur from 3 to 7 meets the requested 2 to 5, and the result runs from 2
  // to 7. In the last row the start at 3 has no end before the next start at 5, so it is dropped
  // and the slur from 5 to 7 stays separate.
  const Case cases[] = {
      {"---(---)", 2, 5, "--(----)"},  // merges with the slur it overlaps
      {"(---)---", 4, 6, "(-----)-"},  // continues the slur that ended at the start
      {"-(----)-", 3, 4, "-(----)-"},  // inside a slur: unchanged
      {"--------", 1, 3, "-(-)----"},
      {"(--x--)-", 3, 5, "(-----)-"},  // chained slurs over the start merge without orphans
      {"-(-)--()", 3, 6, "-(-----)"},  // ends at the start of another slur: merged into it
      {"-(x)----", 1, 5, "-(---)--"},  // a chain inside the range
      {"(-x---)-", 2, 4, "(-----)-"},  // starts on a note that ends one slur and starts the next
      // Orphan flags merge into the slur asked for.
      {"---x----", 1, 5, "-(---)--"},
      {"---)----", 1, 5, "-(---)--"},
      {"---(----", 1, 5, "-(---)--"},
      {"-)------", 1, 5, "-(---)--"},
      {"-(------", 1, 5, "-(---)--"},
      {"-----(--", 1, 5, "-(---)--"},
      {"-x----)-", 1, 3, "-(----)-"},  // an orphan end on a note whose slur goes on
      {"---(-(-)", 1, 4, "-(--)(-)"},  // an orphan start before another slur
  };
  for (const Case& c : cases) {
    auto staff = EightNotes(c.slurs);
    staff->PlaceSlur(Nth(c.from), Nth(c.to));
    EXPECT_EQ(Slurs(*staff), c.expected) << c.slurs << " " << c.from << "-" << c.to;
    const Staff placed(*staff);
    // The repair drops flags without a partner, so an unchanged text shows that PlaceSlur left
    // only matched pairs.
    staff->FixTiesAndSlurs(0, -1);
    EXPECT_EQ(Slurs(*staff), Slurs(placed)) << "no orphan flag for the repair to drop: " << c.slurs;
  }
  // A request that lies wholly within an existing slur must not be reported as a change either.
  auto inside = EightNotes("-(----)-");
  inside->PlaceSlur(Nth(3), Nth(4));
  EXPECT_FALSE(inside->Changes().HasChanges());
}

// Entry 3 carries an end and a start that have no partners. Placing the slur from 1 to 5 clears
// both, and although several notes of the measure are altered, it is reported once.
TEST(PlaceSlurTest, NoteEndingAndStartingOrphanSlursInsideTheRange) {
  auto staff = MakeStaff(kFourFour, 1, std::vector<NotePtr>(8, MakeNote(0.5f, C4)));
  Note& third = *staff->At(0, 3);
  third.IsEndOfSlur = third.IsStartOfSlur = true;
  staff->PlaceSlur({0, 1, -1}, {0, 5, -1});
  EXPECT_EQ(Slurs(*staff), "-(---)--");
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Change(0)}));
}

// Entry 2 lies before entry 6, so the walk cannot reach it. The existing slur from 1 to 3 must
// come through the exception untouched.
TEST(PlaceSlurTest, FailedWalkThrowsAndChangesNothing) {
  auto staff = EightNotes("-(-)----");
  const Staff before(*staff);
  EXPECT_THROW(staff->PlaceSlur(Nth(6), Nth(2)), ScoreException);
  EXPECT_EQ(*staff, before);
  EXPECT_FALSE(staff->Changes().HasChanges());
}

TEST(TiedNotesTest, ChainAndRunJoining) {
  auto staff = StaffOf(kFourFour, {{Tied(MakeNote(4, C4), true, false)}, {Tied(MakeNote(4, C4), true, true)},
                                   {Tied(MakeNote(4, C4), false, true)}});
  // Starting from the middle of the chain, the result lists the given note first, then the notes
  // after it, then those before it. It is not sorted by position.
  EXPECT_EQ(staff->CalculateNoteIndexesIncludingTiedNoteIndexes({{1, 0, -1}}),
            (std::vector<NoteIndex>{{1, 0, -1}, {2, 0, -1}, {0, 0, -1}}));

  // A run of a single note comes back as a plain note without tie flags. The call also empties the
  // run and sets the duration to 0, so both variables are ready to gather the next run.
  std::vector<NotePtr> run{MakeNote(1, C4)};
  float duration = 1;
  NotePtr joined = Staff::CreateFinishedTiedNoteFromDuration(duration, run);
  EXPECT_EQ(*joined, *MakeNote(1, C4));
  EXPECT_TRUE(run.empty());
  EXPECT_EQ(duration, 0);
}

}  // namespace
