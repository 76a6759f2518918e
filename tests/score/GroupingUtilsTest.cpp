/*
 * Checks how sorted indexes are gathered into runs. The first test passes plain measure numbers
 * and compares inclusive first and last bounds; the second looks positions up in a small built
 * staff and compares the size of each run.
 */
#include <gtest/gtest.h>

#include "score/GroupingUtils.h"
#include "score/Staff.h"
#include "score/support/ScoreBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

TEST(GroupingUtilsTest, MeasureGroups) {
  using R = std::vector<IndexRange>;
  // The step from 4 to 7 closes {2, 4}, and 7, with no neighbour, becomes a range whose bounds are
  // equal.
  EXPECT_EQ(GroupingUtils::IterateMeasureGroups({2, 3, 4, 7, 9, 10}), (R{{2, 4}, {7, 7}, {9, 10}}));
  EXPECT_EQ(GroupingUtils::IterateMeasureGroups({5}), (R{{5, 5}}));
  EXPECT_EQ(GroupingUtils::IterateMeasureGroups({1, 1, 2}), (R{{1, 2}}));
  EXPECT_EQ(GroupingUtils::IterateMeasureGroups({}), R{});
}

TEST(GroupingUtilsTest, NoteGroupSizes) {
  auto staff = MakeStaff(TimeSignature(4, 4), 2, {MakeNote(1, Pitch(4, 0, 0)), MakeChord(1, {Pitch(4, 4, 0), Pitch(4, 2, 0)}),
                                                  MakeRest(1), MakeNote(1, Pitch(4, 0, 0))});
  ASSERT_TRUE(StaffIsValid(*staff));
  // Entry 3 is the last of measure 0, so {1, 0} follows it directly and the run is 3 long; with
  // the flag set, the barline splits it into 2 and 1.
  std::vector<NoteIndex> across{{0, 2, -1}, {0, 3, -1}, {1, 0, -1}};
  EXPECT_EQ(GroupingUtils::IterateNoteGroupSizes(across, *staff, false), std::vector<int>{3});
  EXPECT_EQ(GroupingUtils::IterateNoteGroupSizes(across, *staff, true), (std::vector<int>{2, 1}));
  // Both sub-notes of the chord count, giving 2; the skipped entry 2 separates them from entry 3.
  std::vector<NoteIndex> chord{{0, 1, 0}, {0, 1, 1}, {0, 3, -1}};
  EXPECT_EQ(GroupingUtils::IterateNoteGroupSizes(chord, *staff, false), (std::vector<int>{2, 1}));
  // Note 0 of the next measure after a note that is not the last one starts a new group.
  EXPECT_EQ(GroupingUtils::IterateNoteGroupSizes({{0, 2, -1}, {1, 0, -1}}, *staff, false), (std::vector<int>{1, 1}));
  EXPECT_TRUE(GroupingUtils::IterateNoteGroupSizes({}, *staff, false).empty());
  // Indexes past the staff do not crash.
  EXPECT_EQ(GroupingUtils::IterateNoteGroupSizes({{5, 0, -1}, {6, 0, -1}}, *staff, false), (std::vector<int>{1, 1}));
}

}  // namespace
