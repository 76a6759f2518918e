/*
 * Compares repairs made near an edit with repairs of the whole staff, which serve as the
 * reference. Random staves are mended as a whole, copied, changed alike on both copies and mended
 * by either path; the notes and the change records must then agree. Transposition is compared in
 * the same way, and a pitch search is checked against an index of the staff. Fixed cases cover the
 * edges of the window. A LocalTieSlurRepair is created before the staff is changed and run
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "score/LocalTieSlurRepair.h"
#include "score/PitchNoteSearch.h"
#include "score/PitchOccurrences.h"
#include "score/support/EditBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

const TimeSignature kFourFour(4, 4);

// Seeded random staves dense in ties and slurs: few pitches, chords (now and then with a pitch twice),
// rests, and tie and slur flags set at random, then mended as a whole.
class RandomStaves {
 public:
  // All draws come from this one generator, so a seed stands for a whole sequence of staves and
  // changes. Adding, removing or reordering a draw alters everything that follows for that seed.
  explicit RandomStaves(unsigned seed) : random_(seed) {}

  // Both bounds are included, so callers pass the last valid index and not a count.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }

  Pitch RandomPitch() {
    // With six pitches the same one returns often, which gives ties many possible partners.
    static const Pitch pool[] = {C4, D4, E4, F4, G4, Pitch(4, 3, 1)};
    return pool[Int(0, 5)];
  }

  NotePtr Entry(float length) {
    NotePtr entry;
    if (Chance(12)) {
      entry = MakeRest(length);
    } else if (Chance(25)) {
      entry = Note::CreateChordedNote(MakeNote(length, RandomPitch()));
      for (int i = Int(1, 2); i > 0; --i) {
        const Pitch pitch = RandomPitch();
        const bool twice = std::any_of(entry->ChordNotes.begin(), entry->ChordNotes.end(),
                                       [&](const NotePtr& sub) { return *sub->Pitch == pitch; });
        // A pitch the chord already has is added in one case out of five and otherwise dropped
        // without a new draw, so a chord may gain fewer notes than planned.
        if (!twice || Chance(20)) entry->AddToChord(MakeNote(length, pitch));
      }
    } else {
      entry = MakeNote(length, RandomPitch());
    }
    // Ties belong to the single sounding notes, so each sub-note of a chord gets its own flags and
    // rests get none. Slurs belong to the entry as a whole and are set on rests as well.
    if (!entry->IsRest) {
      for (int k = 0; k < entry->GetNoteCount(); ++k) {
        entry->GetNote(k).IsStartOfTie = Chance(35);
        entry->GetNote(k).IsEndOfTie = Chance(35);
      }
    }
    entry->IsStartOfSlur = Chance(15);
    entry->IsEndOfSlur = Chance(15);
    return entry;
  }

  StaffPtr Mended(int measures) {
    // Each pattern adds up to 4.0 and so fills a 4/4 measure.
    static const std::vector<std::vector<float>> patterns = {{4}, {2, 2}, {1, 1, 2}, {1, 1, 1, 1}, {2, 1, 1},
                                                             {1, 1, 1, 0.5f, 0.5f}};
    auto staff = std::make_shared<Staff>();
    for (int m = 0; m < measures; ++m) {
      std::vector<NotePtr> notes;
      for (const float length : patterns[static_cast<size_t>(Int(0, static_cast<int>(patterns.size()) - 1))]) {
        notes.push_back(Entry(length));
      }
      staff->Measures.push_back(MakeMeasure(kFourFour, notes));
    }
    // The random flags contradict each other at first. Mending everything gives the consistent
    // staff from which the local repair has to start, and clearing the log afterwards keeps this
    // preparation out of later comparisons.
    staff->FixTiesAndSlurs(0, -1);
    staff->Changes().Clear();
    return staff;
  }

  // One change inside measures first..last, made alike on both staves: a tie or slur flag turned,
  // a pitch moved, a note made a rest or a rest a note.
  void Corrupt(Staff& a, Staff& b, int first, int last) {
    // All choices are drawn before the loop. Drawing inside it would give the two staves different
    // changes, and the comparison would mean nothing.
    const int m = Int(first, last);
    const int n = Int(0, a[m]->Count() - 1);
    const int op = Int(0, 5);
    const int pick = Int(0, 7);
    const Pitch pitch = RandomPitch();
    for (Staff* staff : {&a, &b}) {
      Note& entry = *staff->At(m, n);
      // The remainder maps pick onto whatever notes the entry has: 7 selects note 1 of a chord of
      // three, and 0 in a single note.
      Note& sounding = entry.GetNote(pick % entry.GetNoteCount());
      switch (op) {
        case 0: sounding.IsStartOfTie = !sounding.IsStartOfTie; break;
        case 1: sounding.IsEndOfTie = !sounding.IsEndOfTie; break;
        case 2: entry.IsStartOfSlur = !entry.IsStartOfSlur; break;
        case 3: entry.IsEndOfSlur = !entry.IsEndOfSlur; break;
        case 4:
          // A rest is left alone here, though the draw is still spent on both staves alike.
          if (!entry.IsRest) sounding.Pitch = pitch;
          break;
        default:
          // A chord passes through both conditions unchanged, so this operation may do nothing.
          if (entry.IsRest) {
            entry.IsRest = false;
            entry.Pitch = pitch;
          } else if (!entry.IsChord()) {
            entry.TransformToRest();
          }
          break;
      }
    }
  }

 private:
  std::mt19937 random_;
};

// The first difference between two staves and their change logs; empty when they agree.
std::string Difference(Staff& a, Staff& b) {
  // The loop below indexes both staves by the size of the first, so the counts have to agree
  // before it runs.
  if (a.Measures.size() != b.Measures.size()) return "measure counts differ";
  for (size_t m = 0; m < a.Measures.size(); ++m) {
    if (*a.Measures[m] == *b.Measures[m]) continue;
    return "measure " + std::to_string(m) + ":\n" + a.Measures[m]->ToString() + "\nagainst\n" +
           b.Measures[m]->ToString();
  }
  // The logs are compared as well, because a repair could leave the right notes and still report
  // the wrong places.
  if (a.Changes().CalculateMeasureChanges() != b.Changes().CalculateMeasureChanges()) return "changed measures differ";
  if (a.Changes().LegacyChangedNoteIndexes != b.Changes().LegacyChangedNoteIndexes) return "changed notes differ";
  if (a.Changes().LegacyChangedMeasureIndexes != b.Changes().LegacyChangedMeasureIndexes) return "changed measure list differs";
  return {};
}

// Random changes inside a window of a mended staff, mended around the window and as a whole.
void CompareLocalRepairs(unsigned seeds, int rounds) {
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    RandomStaves random(seed);
    StaffPtr staff = random.Mended(random.Int(4, 12));
    const int measures = static_cast<int>(staff->Measures.size());
    for (int round = 0; round < rounds; ++round) {
      const int first = random.Int(0, measures - 1);
      // The window covers one to three measures and is cut off at the end of the staff.
      const int last = std::min(measures - 1, first + random.Int(0, 2));
      // Each path works on its own copy. The comparison depends on the copies sharing no notes, or
      // one repair would show up in the other staff.
      Staff whole(*staff);
      Staff local(*staff);
      // The repair object must be made here, while the staff is still mended, and be run only
      // after the changes below.
      LocalTieSlurRepair repair(local, first, last);
      for (int i = random.Int(1, 4); i > 0; --i) random.Corrupt(whole, local, first, last);
      whole.FixTiesAndSlurs(0, -1);
      repair.Repair();
      const std::string difference = Difference(local, whole);
      ASSERT_TRUE(difference.empty()) << "seed " << seed << " round " << round << " window " << first << ".." << last
                                      << ": " << difference;
      // The next round starts from the mended result, so the staff drifts further from its first
      // form while still meeting the condition that it is consistent.
      staff = std::make_shared<Staff>(whole);
    }
  }
}

TEST(LocalTieSlurRepairTest, RandomChangesInAWindowMendAsTheWholeStaffDoes) { CompareLocalRepairs(200, 40); }

// GoogleTest skips names that begin with DISABLED_ unless told to run them. This one makes 3000 ×
// 60 = 180000 rounds, against 8000 above.
TEST(LocalTieSlurRepairTest, DISABLED_ManySeeds) { CompareLocalRepairs(3000, 60); }

// The edges of a window: a staff, the window, a change inside it, and what the mend changes.
TEST(LocalTieSlurRepairTest, EdgesOfTheWindow) {
  // The staff comes from a function so that each case builds a new one. The expected changes are
  // those recorded by the mend, not by the change itself: the second case edits measure 1 but
  // expects measure 0 alone.
  struct Case {
    std::string name;
    std::function<StaffPtr()> staff;
    int first;
    int last;
    std::function<void(Staff&)> change;
    std::vector<MeasureChange> changes;
  };
  const std::vector<Case> cases = {
      {"a tie over four measures takes in a note moved onto its pitch",
       [] {
         // The tie from measure 0 to 4 becomes two ties that meet in measure 2. The moved note
         // gets both flags, while the outer notes keep theirs and so are not recorded.
         return StaffOf(kFourFour, {{Tied(MakeNote(4, C4), true, false)}, {MakeNote(4, D4)},
                                    {MakeNote(4, E4)}, {MakeNote(4, D4)}, {Tied(MakeNote(4, C4), false, true)}});
       },
       2, 2, [](Staff& s) { s.At(2, 0)->Pitch = C4; }, {Change(2)}},
      {"a second start of the pitch inside the window clears the start before it",
       [] {
         // Here the moved note brings its own start flag, unlike in the case above. The tie then
         // runs from measure 1 to 2, and the start in measure 0 has nothing left to reach.
         return StaffOf(kFourFour, {{Tied(MakeNote(4, C4), true, false)}, {MakeNote(4, D4)},
                                    {Tied(MakeNote(4, C4), false, true)}});
       },
       1, 1,
       [](Staff& s) {
         s.At(1, 0)->Pitch = C4;
         s.At(1, 0)->IsStartOfTie = true;
       },
       {Change(0)}},
      {"a tie that lost its start inside the window loses its end after it",
       [] {
         // The change is in measure 1 but the flag to clear is in measure 3, so the repair has to
         // look past the window for the next note of that pitch.
         return StaffOf(kFourFour, {{MakeNote(4, D4)}, {Tied(MakeNote(4, C4), true, false)}, {MakeNote(4, D4)},
                                    {Tied(MakeNote(4, C4), false, true)}});
       },
       1, 1, [](Staff& s) { s.At(1, 0)->IsStartOfTie = false; }, {Change(3)}},
      {"a start left without its end is cleared when the pitch next starts after the window",
       [] {
         // With its end gone, the start in measure 0 meets another start in measure 3 before any
         // end. It is cleared, and the tie from 3 to 4 is kept.
         return StaffOf(kFourFour, {{Tied(MakeNote(4, C4), true, false)}, {Tied(MakeNote(4, C4), false, true)},
                                    {MakeNote(4, D4)}, {Tied(MakeNote(4, C4), true, false)},
                                    {Tied(MakeNote(4, C4), false, true)}});
       },
       1, 1, [](Staff& s) { s.At(1, 0)->IsEndOfTie = false; }, {Change(0)}},
      {"a slur end added inside the window ends the slur there; its old end is cleared",
       [] {
         // The slur now runs from measure 0 to 1, which leaves the end in measure 3 without a
         // start.
         return StaffOf(kFourFour, {{Slurred(MakeNote(4, C4), true, false)}, {MakeNote(4, D4)}, {MakeNote(4, E4)},
                                    {Slurred(MakeNote(4, F4), false, true)}});
       },
       1, 2, [](Staff& s) { s.At(1, 0)->IsEndOfSlur = true; }, {Change(3)}},
      {"a slur start added inside the window clears the start before it",
       [] {
         // The later start takes the end in measure 3 for itself, so the slur runs from 2 to 3 and
         // the first start is dropped.
         return StaffOf(kFourFour, {{Slurred(MakeNote(4, C4), true, false)}, {MakeNote(4, D4)}, {MakeNote(4, E4)},
                                    {Slurred(MakeNote(4, F4), false, true)}});
       },
       1, 2, [](Staff& s) { s.At(2, 0)->IsStartOfSlur = true; }, {Change(0)}},
      {"a slur start removed inside the window leaves its end after it an orphan",
       [] {
         return StaffOf(kFourFour, {{MakeNote(4, C4)}, {Slurred(MakeNote(4, D4), true, false)}, {MakeNote(4, E4)},
                                    {Slurred(MakeNote(4, F4), false, true)}});
       },
       1, 1, [](Staff& s) { s.At(1, 0)->IsStartOfSlur = false; }, {Change(3)}},
  };
  for (const Case& c : cases) {
    StaffPtr whole = c.staff();
    whole->FixTiesAndSlurs(0, -1);
    // A mend that records nothing proves that the staff was consistent. Otherwise the changes
    // expected below would be mixed with repairs of the starting position.
    ASSERT_FALSE(whole->Changes().HasChanges()) << c.name << ": the staff starts mended";
    Staff local(*whole);
    LocalTieSlurRepair repair(local, c.first, c.last);
    c.change(*whole);
    c.change(local);
    whole->FixTiesAndSlurs(0, -1);
    repair.Repair();
    EXPECT_EQ(Difference(local, *whole), "") << c.name;
    EXPECT_EQ(ChangesOf(local), c.changes) << c.name;
    EXPECT_TRUE(StaffIsValid(local)) << c.name;
  }
}

TEST(LocalTieSlurRepairTest, AStaffThatWasNotMendedIsMendedWhole) {
  // An end of a tie with no start lies far outside the window: the window's own edges show that the
  // staff was never mended, and everything is.
  auto staff = StaffOf(kFourFour, {{Tied(MakeNote(4, C4), false, true)}, {MakeNote(4, D4)},
                                   {Tied(MakeNote(4, D4), false, true)}, {MakeNote(4, E4)}});
  // Nothing is edited between these two calls. The end of a tie on D4 in measure 2, which no
  // earlier note starts, is the contradiction that the window itself shows.
  LocalTieSlurRepair repair(*staff, 2, 2);
  repair.Repair();
  EXPECT_FALSE(staff->At(0, 0)->IsEndOfTie);
  EXPECT_FALSE(staff->At(2, 0)->IsEndOfTie);
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Change(0), Change(2)}));
}

// Sorted, without an entry listed both whole and by sub-note.
std::vector<NoteIndex> Normalised(std::vector<NoteIndex> list) {
  // Index -1, the whole entry, sorts before the sub-notes. The order also brings equal positions
  // together, which std::unique needs to remove them.
  std::sort(list.begin(), list.end(), [](const NoteIndex& a, const NoteIndex& b) {
    if (a.MeasureIndex != b.MeasureIndex) return a.MeasureIndex < b.MeasureIndex;
    if (a.NoteIndexInMeasure != b.NoteIndexInMeasure) return a.NoteIndexInMeasure < b.NoteIndexInMeasure;
    return a.IndexInChord < b.IndexInChord;
  });
  list.erase(std::unique(list.begin(), list.end()), list.end());
  std::vector<NoteIndex> kept;
  for (const NoteIndex& index : list) {
    // From {1, 0, -1} and {1, 0, 2} only the first is kept, since the whole entry already includes
    // its sub-note. Listed twice, the note could be moved twice.
    const bool wholeListed = index.IndexInChord != -1 &&
                             std::find(list.begin(), list.end(),
                                       NoteIndex(index.MeasureIndex, index.NoteIndexInMeasure, -1)) != list.end();
    if (!wholeListed) kept.push_back(index);
  }
  return kept;
}

// A note, a chord's sub-notes, a run of entries across barlines, now and then with their tied
// notes, and now and then most of the staff.
std::vector<NoteIndex> RandomSelection(RandomStaves& random, const Staff& staff) {
  const int measures = static_cast<int>(staff.Measures.size());
  const int m = random.Int(0, measures - 1);
  const int n = random.Int(0, staff[m]->Count() - 1);
  std::vector<NoteIndex> list;
  // Out of ten draws, three give one entry, two give sub-notes, four give a run and one gives most
  // of the staff.
  const int kind = random.Int(0, 9);
  if (kind < 3) {
    list.emplace_back(m, n, -1);
  } else if (kind < 5) {
    const Note& entry = *staff.At(m, n);
    for (int k = 0; k < static_cast<int>(entry.ChordNotes.size()); ++k) {
      if (random.Chance(60)) list.emplace_back(m, n, k);
    }
    // The list is still empty if the entry is no chord or if no sub-note was drawn, so one
    // position is added to have something to transpose.
    if (list.empty()) list.emplace_back(m, n, entry.IsChord() ? 0 : -1);
  } else if (kind < 9) {
    NoteIndex at(m, n, -1);
    for (int i = random.Int(1, 6); i > 0; --i) {
      list.push_back(at);
      // At the end of the staff the step returns the position it was given. Stopping there keeps
      // the last entry from being listed again.
      const NoteIndex next = staff.IterateNoteIndex(at, 1);
      if (next == at) break;
      at = next;
    }
  } else {
    // The start lies in the first third or just at its end, and everything from there to the last
    // measure is taken.
    for (int mm = random.Int(0, measures / 3); mm < measures; ++mm) {
      for (int nn = 0; nn < staff[mm]->Count(); ++nn) list.emplace_back(mm, nn, -1);
    }
  }
  // Adding the tied notes may bring in positions that are listed already, so the list is
  // normalised after this step.
  if (random.Chance(40)) list = staff.CalculateNoteIndexesIncludingTiedNoteIndexes(list);
  return Normalised(list);
}

void CompareTranspositions(unsigned seeds, int rounds) {
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    RandomStaves random(seed);
    StaffPtr staff = random.Mended(random.Int(8, 20));
    for (int round = 0; round < rounds; ++round) {
      const std::vector<NoteIndex> list = RandomSelection(random, *staff);
      // Shifting the values from 0 upwards by one leaves -7 to -1 and 1 to 7, so a transposition
      // by nothing does not occur.
      int amount = random.Int(-7, 6);
      if (amount >= 0) ++amount;
      const bool semitones = random.Chance(50);
      Staff whole(*staff);
      Staff local(*staff);
      // Passing WholeStaff selects the reference path; the call below leaves the scope out and so
      // takes the default, which works around the moved notes.
      whole.Transpose(list, amount, semitones, TransposeScope::WholeStaff);
      local.Transpose(list, amount, semitones);
      const std::string difference = Difference(local, whole);
      ASSERT_TRUE(difference.empty()) << "seed " << seed << " round " << round << ": " << difference;
      staff = std::make_shared<Staff>(whole);
    }
  }
}

TEST(TransposeAroundMovedNotesTest, RandomTranspositionsMatchTheWholeStaffPath) { CompareTranspositions(100, 40); }

TEST(TransposeAroundMovedNotesTest, DISABLED_ManySeeds) { CompareTranspositions(3000, 60); }

TEST(TransposeAroundMovedNotesTest, ANoteMovedIntoALongTieJoinsIt) {
  // C4 is tied from measure 0 to measure 5 over other pitches; the D4 in measure 3 moved down a
  // step joins the tie, found far from the note.
  auto staff = StaffOf(kFourFour, {{Tied(MakeNote(4, C4), true, false)}, {MakeNote(4, E4)}, {MakeNote(4, E4)},
                                   {MakeNote(4, D4)}, {MakeNote(4, E4)}, {Tied(MakeNote(4, C4), false, true)},
                                   {MakeNote(4, E4)}, {MakeNote(4, E4)}, {MakeNote(4, E4)}, {MakeNote(4, E4)},
                                   {MakeNote(4, E4)}, {MakeNote(4, E4)}});
  // The amount is a diatonic step here, not a semitone, so D4 lands on C4. The tie then runs from
  // measure 0 to 3 and on to 5, and the moved note needs both flags.
  staff->Transpose({{3, 0, -1}}, -1, false);
  const Note& moved = *staff->At(3, 0);
  EXPECT_EQ(moved.Pitch, C4);
  EXPECT_TRUE(moved.IsStartOfTie && moved.IsEndOfTie);
  EXPECT_TRUE(staff->At(0, 0)->IsStartOfTie);
  EXPECT_TRUE(staff->At(5, 0)->IsEndOfTie);
  EXPECT_TRUE(StaffIsValid(*staff));
}

TEST(TransposeAroundMovedNotesTest, ARestHoldingThePitchCountsForTheMendAsTheWholeStaffPathHasIt) {
  // The searches pass over rests, the mend does not: a rest that holds C4 and starts a tie ties
  // through a note moved onto C4 before the note that ends it, on both paths alike.
  auto rest = Tied(MakeNote(4, C4), true, false);
  // Setting the flag directly keeps the pitch and the tie start on the entry, which is the state
  // this test is about.
  rest->IsRest = true;
  auto make = [&rest] {
    // Each staff gets its own copy of the rest; a shared one would carry the mend of the first
    // staff over into the second.
    return StaffOf(kFourFour, {{Note::Copy(*rest)}, {MakeNote(4, D4)}, {Tied(MakeNote(4, C4), false, true)},
                               {MakeNote(4, E4)}, {MakeNote(4, E4)}, {MakeNote(4, E4)}});
  };
  auto whole = make();
  auto local = make();
  whole->Transpose({{1, 0, -1}}, -1, false, TransposeScope::WholeStaff);
  local->Transpose({{1, 0, -1}}, -1, false);
  EXPECT_EQ(Difference(*local, *whole), "");
  EXPECT_TRUE(local->At(1, 0)->IsStartOfTie && local->At(1, 0)->IsEndOfTie);
}

// The walks answer every search as the index of the whole staff does, before and after their
// budget is spent.
TEST(PitchNoteSearchTest, WalksAnswerAsTheIndex) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    RandomStaves random(seed);
    StaffPtr staff = random.Mended(random.Int(1, 10));
    // The index is built once and stays correct because no query changes the staff. The search
    // object is also kept for the whole seed, so that its budget runs down over the queries.
    const PitchOccurrences index(*staff);
    PitchNoteSearch search(*staff);
    const PitchNoteSearch::Filter notStart = [](const Note& note) { return !note.IsStartOfTie; };
    for (int query = 0; query < 200; ++query) {
      const Pitch pitch = random.RandomPitch();
      const int m = random.Int(0, static_cast<int>(staff->Measures.size()) - 1);
      // The entry index may equal the count, so the position just after the last entry of a
      // measure is asked for too.
      const int n = random.Int(0, (*staff)[m]->Count());
      // An empty filter accepts any note, while the other one passes over notes that start a tie,
      // which can lead the search further away.
      const PitchNoteSearch::Filter filter = random.Chance(50) ? notStart : PitchNoteSearch::Filter{};
      NoteIndex expected, found;
      const std::string where = "seed " + std::to_string(seed) + " query " + std::to_string(query);
      bool hit = index.Before(pitch, m, n, filter, expected);
      ASSERT_EQ(search.Before(pitch, m, n, filter, found), hit) << where;
      // The position is compared on a hit alone, since after a miss its content means nothing.
      if (hit) {
        ASSERT_EQ(found, expected) << where;
      }
      hit = index.After(pitch, m, n, filter, expected);
      ASSERT_EQ(search.After(pitch, m, n, filter, found), hit) << where;
      if (hit) {
        ASSERT_EQ(found, expected) << where;
      }
      NoteIndex start, end, expectedEnd;
      // A tie spans the position when the nearest note of the pitch before it starts a tie and the
      // nearest one after it ends a tie. No filter is used, because any note of that pitch in
      // between would interrupt the tie.
      const bool spans = index.Before(pitch, m, n, {}, expected) && (*staff)[expected]->IsStartOfTie &&
                         index.After(pitch, m, n, {}, expectedEnd) && (*staff)[expectedEnd]->IsEndOfTie;
      ASSERT_EQ(search.SpanningTie(pitch, m, n, start, end), spans) << where;
      // Because && stops early, expectedEnd may not have been filled in when spans is false, so
      // the ends are compared only inside this condition.
      if (spans) {
        ASSERT_TRUE(start == expected && end == expectedEnd) << where;
      }
    }
  }
}

}  // namespace
