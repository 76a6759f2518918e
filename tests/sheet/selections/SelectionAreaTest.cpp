/*
 * Checks how lists of selected notes, one per staff, are cut into blocks of time that hold a run
 * from each staff taking part. Tests build a score and its lists, walk the areas and compare the
 * start, the duration and the runs. A block's duration can be shorter than the run of one of its
 * staves, so the two are checked separately. The lists must match the score: too few lists or a
 * note that does not exist ends in an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/SelectionFixtures.h"

using namespace melodeck;
using selection_test::QuarterStaff;
using selection_test::ScoreOf;

namespace {

using Lists = std::vector<std::vector<NoteIndex>>;

// What a reader takes from one block: its span and each staff's run size in it.
struct Block {
  // The start time counts from the beginning of this measure, not of the score: the last beat of
  // measure 3 is measure 3, time 3.
  int startMeasure;
  float startTime;
  float duration;
  // One entry per staff of the score, with 0 for a staff that has no notes in the block.
  std::vector<int> runSizes;
};

std::vector<Block> BlocksOf(const Score& score, const Lists& lists) {
  std::vector<Block> blocks;
  for (const SelectionArea& area : ScoreSelections::IterateSelectionAreas(score, lists)) {
    Block block{area.StartMeasureIndex, area.StartTime, area.Duration, {}};
    for (int s = 0; s < static_cast<int>(score.AllStaves.size()); ++s) block.runSizes.push_back(area.RunSizeOf(s));
    blocks.push_back(block);
  }
  return blocks;
}

std::vector<NoteIndex> Whole(std::initializer_list<std::pair<int, int>> notes) {
  std::vector<NoteIndex> list;
  for (auto [m, n] : notes) list.emplace_back(m, n, -1);
  return list;
}

// The notes start at times 0, 2 and 3, so note 1 here lines up with quarter 2 of a quarter staff.
StaffPtr HalfAndQuarters() {
  return score_test::StaffOf(selection_test::FourFour(),
                             {{score_test::MakeNote(2, score_test::C4), score_test::MakeNote(1, score_test::C4),
                               score_test::MakeNote(1, score_test::C4)}});
}

}  // namespace

TEST(SelectionAreaTest, BlocksFollowTheTableOfCases) {
  struct Case {
    std::string name;
    std::vector<StaffPtr> staves;
    Lists lists;
    std::vector<Block> expected;
  };
  // In the case of three beats against one, staff 1 ends at time 1, which sets the first block's
  // duration. Staff 0 still keeps two notes there, and its third note opens a new block at time 2.
  // With two beats against one, the second note is the last of its run, so it stays in the block
  // and no second block follows.
  const Case cases[] = {
      {"one staff, beats 1, 2 and 4", {QuarterStaff(1)}, {Whole({{0, 0}, {0, 1}, {0, 3}})},
       {{0, 0, 2, {2}}, {0, 3, 1, {1}}}},
      {"half note against two quarters", {HalfAndQuarters(), QuarterStaff(1)}, {Whole({{0, 0}}), Whole({{0, 0}, {0, 1}})},
       {{0, 0, 2, {1, 2}}}},
      {"three beats against one: the run is cut after the note crossing the end",
       {QuarterStaff(1), QuarterStaff(1)}, {Whole({{0, 0}, {0, 1}, {0, 2}}), Whole({{0, 0}})},
       {{0, 0, 1, {2, 1}}, {0, 2, 1, {1, 0}}}},
      {"two beats against one: a run's last note is never cut off", {QuarterStaff(1), QuarterStaff(1)},
       {Whole({{0, 0}, {0, 1}}), Whole({{0, 0}})}, {{0, 0, 1, {2, 1}}}},
      {"runs that do not meet form a block each", {QuarterStaff(1), QuarterStaff(1)}, {Whole({{0, 0}}), Whole({{0, 2}})},
       {{0, 0, 1, {1, 0}}, {0, 2, 1, {0, 1}}}},
      {"a run over a barline stays one run", {QuarterStaff(5)}, {Whole({{3, 3}, {4, 0}})}, {{3, 3, 2, {2}}}},
      {"nothing selected", {QuarterStaff(1), QuarterStaff(1)}, {{}, {}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto score = ScoreOf(c.staves);
    const std::vector<Block> blocks = BlocksOf(*score, c.lists);
    // The loop below indexes both vectors, so a difference in size has to stop the test here.
    ASSERT_EQ(blocks.size(), c.expected.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(blocks[i].startMeasure, c.expected[i].startMeasure);
      EXPECT_NEAR(blocks[i].startTime, c.expected[i].startTime, 1e-4);
      EXPECT_NEAR(blocks[i].duration, c.expected[i].duration, 1e-4);
      EXPECT_EQ(blocks[i].runSizes, c.expected[i].runSizes);
    }
  }
}

TEST(SelectionAreaTest, ACutRunKeepsItsPositionStartAndEndForTheClipboard) {
  auto score = ScoreOf({QuarterStaff(1), QuarterStaff(1)});
  const Lists lists{Whole({{0, 0}, {0, 1}, {0, 2}}), Whole({{0, 0}})};
  std::vector<std::tuple<int, float, float>> staff0;
  for (const SelectionArea& area : ScoreSelections::IterateSelectionAreas(*score, lists)) {
    staff0.emplace_back(area.GroupStartIndexesForEachStaff[0], area.GroupStartTimeForEachStaff[0],
                        area.GroupDurationForEachStaff[0]);
  }
  ASSERT_EQ(staff0.size(), 2u);
  // The staff's own run lasts 2 beats, although the block it belongs to lasts 1. The rest of the
  // run starts at index 2 and time 2, so no note is lost or repeated between the two parts.
  EXPECT_EQ(staff0[0], std::make_tuple(0, 0.0f, 2.0f));
  EXPECT_EQ(staff0[1], std::make_tuple(2, 2.0f, 1.0f));
}

TEST(SelectionAreaTest, ChordMembersOfOneNoteCountItsLengthOnce) {
  auto staff = score_test::StaffOf(selection_test::FourFour(),
                                   {{score_test::MakeChord(1, {score_test::E4, score_test::C4}),
                                     score_test::MakeNote(1, score_test::C4), score_test::MakeNote(2, score_test::C4)}});
  auto score = ScoreOf({staff});
  // Members 0 and 1 are two entries for the same one-beat chord. The run size counts both, giving
  // 3, but the duration is 1 + 1 = 2 beats.
  const Lists lists{{NoteIndex(0, 0, 0), NoteIndex(0, 0, 1), NoteIndex(0, 1, -1)}};
  int blocks = 0;
  for (const SelectionArea& area : ScoreSelections::IterateSelectionAreas(*score, lists)) {
    ++blocks;
    EXPECT_EQ(area.RunSizeOf(0), 3);
    EXPECT_NEAR(area.Duration, 2.0f, 1e-4);
    EXPECT_NEAR(area.GroupDurationForEachStaff[0], 2.0f, 1e-4);
  }
  // Guards against a loop that passes because it had no areas to check.
  EXPECT_EQ(blocks, 1);
}

TEST(SelectionAreaTest, EveryWalkStartsOverAndShortListsFailChecked) {
  auto score = ScoreOf({QuarterStaff(1), QuarterStaff(1)});
  // The lists are temporaries that are gone after this statement, so the walks below must not
  // depend on them. Beats 1 and 3 do not touch, which gives two areas.
  auto areas = ScoreSelections::IterateSelectionAreas(*score, {Whole({{0, 0}, {0, 2}}), {}});
  EXPECT_EQ(areas.Map([](const SelectionArea& a) { return a.StartTime; }).ToList(), (std::vector<float>{0, 2}));
  EXPECT_EQ(areas.Map([](const SelectionArea& a) { return a.StartTime; }).ToList(), (std::vector<float>{0, 2}));

  auto staves = ScoreSelections::EnumerateStavesWithSelections(*score, {{}, Whole({{0, 1}})});
  ASSERT_EQ(staves.size(), 1u);
  // The staff keeps its index in the score, although it is the first entry of the result.
  EXPECT_EQ(staves[0].StaffIndex, 1);
  EXPECT_EQ(staves[0].Staff, score->AllStaves[1]);

  EXPECT_THROW((void)ScoreSelections::EnumerateStavesWithSelections(*score, {Whole({{0, 1}})}), std::out_of_range);
  // ToList walks the areas, so the check holds whether the error comes from the call or from the
  // walk.
  EXPECT_THROW((void)ScoreSelections::IterateSelectionAreas(*score, {Whole({{0, 1}})}).ToList(), std::out_of_range);
  // A listed note that the staff does not hold.
  EXPECT_THROW((void)ScoreSelections::IterateSelectionAreas(*score, {Whole({{0, 9}}), {}}).ToList(), std::out_of_range);
}
