/*
 * Exercises the stored cursor, pivot and last range directly, on small generated scores without
 * any drawn sheet. Each test passes optional values and options to Change, then reads back what
 * was kept or replaced. The values stay in the cursor object from call to call, so later checks in
 * a test build on the calls before them. Indexes read staff, measure, note, chord member, with -1
 * where no single member is meant.
 */
#include <gtest/gtest.h>

#include "sheet/selections/SelectionCursor.h"
#include "sheet/selections/SelectionFixtures.h"

using namespace melodeck;
using selection_test::QuarterStaff;
using selection_test::ScoreOf;

TEST(SelectionCursorTest, ACursorOnAHiddenStaffGoesToTheFirstVisibleStaff) {
  auto score = ScoreOf({QuarterStaff(4), QuarterStaff(4), QuarterStaff(4)}, {0});
  SelectionCursor cursor;
  // Measure and note are not carried over to the new staff: (0, 2, 3) becomes the very first note
  // (1, 0, 0), although measure 2 exists there too.
  const auto moved = cursor.Change(*score, GlobalNoteIndex(0, 2, 3, -1), std::nullopt, std::nullopt,
                                   BehaviourOptions::None);
  EXPECT_EQ(moved, GlobalNoteIndex(1, 0, 0, -1));
  EXPECT_EQ(cursor.Cursor(), GlobalNoteIndex(1, 0, 0, -1));
  // The pivot follows the cursor as it was given.
  EXPECT_EQ(cursor.Pivot(), GlobalNoteIndex(0, 2, 3, -1));
  // A given pivot on a hidden staff is replaced too.
  cursor.Change(*score, std::nullopt, GlobalNoteIndex(0, 1, 0, -1), std::nullopt, BehaviourOptions::None);
  EXPECT_EQ(cursor.Pivot(), GlobalNoteIndex(1, 0, 0, -1));
}

TEST(SelectionCursorTest, PivotAndRangeFollowTheBehaviourOptions) {
  auto score = ScoreOf({QuarterStaff(4), QuarterStaff(4)});
  const NoteRange range(1, NoteIndex(0, 1, -1), NoteIndex(0, 3, -1));
  struct Case {
    const char* name;
    std::optional<GlobalNoteIndex> cursor;
    std::optional<NoteRange> newRange;
    BehaviourOptions options;
    GlobalNoteIndex expectedPivot;
    bool rangeKept;
  };
  // Differs from both the score's start and the cursors used below, so a kept pivot cannot be
  // mistaken for a reset one.
  const GlobalNoteIndex oldPivot(0, 3, 2, -1);
  const Case cases[] = {
      {"pivot follows the cursor, range forgotten", GlobalNoteIndex(1, 2, 1, -1), std::nullopt, BehaviourOptions::None,
       GlobalNoteIndex(1, 2, 1, -1), false},
      {"no cursor: pivot to the start of the score", std::nullopt, std::nullopt, BehaviourOptions::None,
       GlobalNoteIndex(0, 0, 0, -1), false},
      {"both kept", GlobalNoteIndex(1, 2, 1, -1), std::nullopt, BehaviourOptions::KeepPivotAndRange, oldPivot, true},
      {"range kept only", GlobalNoteIndex(1, 2, 1, -1), std::nullopt, BehaviourOptions::KeepRange,
       GlobalNoteIndex(1, 2, 1, -1), true},
      {"a given range replaces the old one", std::nullopt, range, BehaviourOptions::KeepPivot, oldPivot, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionCursor cursor;
    // Fills all three stored values, so that the next call has something to keep or to drop.
    cursor.Change(*score, GlobalNoteIndex(0, 0, 0, -1), oldPivot, NoteRange(0, {2, 0, -1}, {2, 1, -1}),
                  BehaviourOptions::None);
    cursor.Change(*score, c.cursor, std::nullopt, c.newRange, c.options);
    EXPECT_EQ(cursor.Pivot(), c.expectedPivot);
    // Only tells whether some range is stored; the comparison below tells a new range from the old
    // one.
    EXPECT_EQ(cursor.LastSelectedRange().has_value(), c.rangeKept);
    if (c.newRange) {
      EXPECT_EQ(cursor.LastSelectedRange(), c.newRange);
    }
    // Without a cursor given the cursor stays.
    EXPECT_EQ(cursor.Cursor(), c.cursor.value_or(GlobalNoteIndex(0, 0, 0, -1)));
  }
}

TEST(SelectionCursorTest, ThePivotTurnsAroundTheFarEndOfTheLastRange) {
  auto score = ScoreOf({QuarterStaff(6), QuarterStaff(6)});
  SelectionCursor cursor;
  const NoteRange range(1, NoteIndex(2, 1, -1), NoteIndex(4, 0, -1));
  cursor.Change(*score, GlobalNoteIndex(1, 4, 0, -1), std::nullopt, range, BehaviourOptions::None);
  struct Case {
    GlobalNoteIndex other;
    GlobalNoteIndex expected;
  };
  const Case cases[] = {
      {{1, 3, 0, -1}, {1, 2, 1, -1}},  // inside the range: its first note
      {{1, 1, 3, -1}, {1, 4, 0, -1}},  // before it: its last note
      {{1, 2, 1, -1}, {1, 2, 1, -1}},  // on the first note itself
      {{1, 2, 0, -1}, {1, 4, 0, -1}},  // one note before the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other.ToString());
    // The order goes by measure, then note. A note at or after the range's start gives the first
    // note, an earlier one gives the last, so the pivot lies at the end to extend from.
    EXPECT_EQ(cursor.UpdatePivot(c.other), c.expected);
  }
  // Without another note the cursor decides; without a range the pivot stays.
  EXPECT_EQ(cursor.UpdatePivot(std::nullopt), GlobalNoteIndex(1, 2, 1, -1));
  // With no range left, the note passed in has no influence and the stored pivot comes back
  // unchanged.
  cursor.ResetLastSelectedRange();
  cursor.SetPivot(GlobalNoteIndex(0, 5, 0, -1));
  EXPECT_EQ(cursor.UpdatePivot(GlobalNoteIndex(0, 0, 0, -1)), GlobalNoteIndex(0, 5, 0, -1));
}
