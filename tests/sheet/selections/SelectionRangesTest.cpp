/*
 * Checks the index arithmetic behind selections on plain scores, with no sheet drawn. It covers
 * the notes a span takes on each staff, the note sounding at a given time, the notes between two
 * indexes and the numbering of visible staves. Results are lists of note indexes, one list per
 * staff where several staves are involved. Times count quarter notes from zero, so beat 2 is time
 * 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "sheet/selections/SelectionFixtures.h"
#include "sheet/selections/SelectionRanges.h"

using namespace melodeck;
using selection_test::QuarterStaff;
using selection_test::ScoreOf;

namespace {

using Lists = std::vector<std::vector<NoteIndex>>;

// Turns pairs of measure and note into indexes of whole notes, with -1 as the chord member.
std::vector<NoteIndex> Whole(std::initializer_list<std::pair<int, int>> notes) {
  std::vector<NoteIndex> list;
  for (auto [m, n] : notes) list.emplace_back(m, n, -1);
  return list;
}

StaffPtr WholeNoteStaff(int measures) {
  return score_test::MakeStaff(selection_test::FourFour(), measures, {score_test::MakeNote(4, score_test::C4)});
}

// Builds a single measure. The lengths need not fill it, which lets a test ask for a time after
// the last note has ended.
StaffPtr StaffOfLengths(std::vector<float> lengths) {
  std::vector<NotePtr> notes;
  for (float length : lengths) notes.push_back(score_test::MakeNote(length, score_test::C4));
  return score_test::StaffOf(selection_test::FourFour(), {notes});
}

}  // namespace

TEST(SelectionRangesTest, ASuperRangeCoversTheSameSpanOnEveryStaffThatTakesPart) {
  const auto beats1to3 = Whole({{0, 0}, {0, 1}, {0, 2}});
  struct Case {
    std::string name;
    std::vector<StaffPtr> staves;
    std::vector<int> hidden;  // a list member of its own: an initializer list would dangle
    Lists snapshot;
    GlobalNoteIndex a, b;
    Lists expected;
  };
  // The span runs from the start of the earlier note to the end of the later one, and a note
  // counts when it starts inside it. In the last case the later note starts at 0 and lasts 2, so
  // of the lengths 1, 1, 2 the notes at 0 and 1 are taken and the one at 2 is not.
  const std::vector<Case> cases = {
      {"three staves, staff 4 already selected",
       {QuarterStaff(1), QuarterStaff(1), QuarterStaff(1), QuarterStaff(1), QuarterStaff(1)},
       {},
       {{}, {}, {}, {}, Whole({{0, 3}})},
       {0, 0, 0, -1},
       {2, 0, 2, -1},
       {beats1to3, beats1to3, beats1to3, {}, beats1to3}},
      {"a hidden staff between is left out",
       {QuarterStaff(1), QuarterStaff(1), QuarterStaff(1)},
       {1},
       {{}, {}, {}},
       {2, 0, 2, -1},
       {0, 0, 0, -1},
       {beats1to3, {}, beats1to3}},
      {"a whole note that starts before the range skips the measure",
       {QuarterStaff(1), WholeNoteStaff(1), QuarterStaff(1)},
       {},
       {{}, {}, {}},
       {0, 0, 1, -1},
       {2, 0, 2, -1},
       {Whole({{0, 1}, {0, 2}}), {}, Whole({{0, 1}, {0, 2}})}},
      {"over a barline, the later note given first",
       {QuarterStaff(3), QuarterStaff(3)},
       {},
       {{}, {}},
       {1, 1, 1, -1},
       {0, 0, 2, -1},
       {Whole({{0, 2}, {0, 3}, {1, 0}, {1, 1}}), Whole({{0, 2}, {0, 3}, {1, 0}, {1, 1}})}},
      {"a half note reaching past the end is taken whole",
       {QuarterStaff(1), StaffOfLengths({1, 2, 1})},
       {},
       {{}, {}},
       {0, 0, 0, -1},
       {1, 0, 0, -1},
       {Whole({{0, 0}}), Whole({{0, 0}})}},
      {"the later note's length sets the end",
       {StaffOfLengths({1, 1, 2}), StaffOfLengths({2, 2})},
       {},
       {{}, {}},
       {0, 0, 0, -1},
       {1, 0, 0, -1},
       {Whole({{0, 0}, {0, 1}}), Whole({{0, 0}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto score = ScoreOf(c.staves, c.hidden);
    // The snapshot only decides which staves outside the span join in: staff 4 gets beats 1 to 3,
    // while its earlier note (0, 3) is not part of the result.
    EXPECT_EQ(SelectionRanges::SuperRangeNotes(*score, c.snapshot, c.a, c.b), c.expected);
  }
}

TEST(SelectionRangesTest, TheNoteSoundingAtATime) {
  auto triplets = [](float length, int count) { return std::vector<float>(static_cast<size_t>(count), length); };
  struct Case {
    std::string name;
    std::vector<float> target;
    float time;
    int expected;
  };
  // Eight sixteenth triplets add up to a little less than four eighth triplets do.
  float sixteenthTripletsTime = 0.0f;
  // Adding step by step lets rounding errors build up. The fifth eighth triplet starts at 4/3, so
  // an exact comparison with the slightly smaller sum would answer note 3 instead of 4.
  for (int i = 0; i < 8; ++i) sixteenthTripletsTime += 1.0f / 6.0f;
  const Case cases[] = {
      {"a half note sounding at beat 2", {2, 1, 1}, 1.0f, 0},
      {"a note starting exactly at beat 2", {1, 1, 1, 1}, 1.0f, 1},
      {"every note starts before the time", {1, 1}, 3.0f, 1},
      {"the first note", {1, 1, 1, 1}, 0.0f, 0},
      {"triplets whose sums differ within the tolerance", triplets(1.0f / 3.0f, 12), sixteenthTripletsTime, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto staff = StaffOfLengths(c.target);
    // The answer is the last note that starts at or before the time, within the tolerance. Lengths
    // 1, 1 end at 2, yet time 3 still gives note 1.
    EXPECT_EQ(SelectionRanges::NoteSoundingAt(*staff->Measures[0], c.time), c.expected);
  }
}

TEST(SelectionRangesTest, NotesBetweenRunInOrderAndFailOutsideTheStaff) {
  auto staff = QuarterStaff(3);
  // The ends may come in either order, and the chord member 1 in the first one is dropped from the
  // result.
  EXPECT_EQ(SelectionRanges::NotesBetween(*staff, {2, 0, 1}, {1, 2, -1}), Whole({{1, 2}, {1, 3}, {2, 0}}));
  EXPECT_EQ(SelectionRanges::NotesBetween(*staff, {0, 1, -1}, {0, 1, -1}), Whole({{0, 1}}));
  // Measures run from 0 to 2 and notes from 0 to 3, so each failing index is just one past the
  // end.
  EXPECT_THROW((void)SelectionRanges::NotesBetween(*staff, {0, 0, -1}, {3, 0, -1}), std::out_of_range);
  EXPECT_THROW((void)SelectionRanges::NotesBetween(*staff, {0, 0, -1}, {1, 4, -1}), std::out_of_range);
}

TEST(SelectionRangesTest, VisibleStaffIndexesCountTheStavesOfHiddenPartsToo) {
  auto piano = score_test::MakePart("Piano", {QuarterStaff(1), QuarterStaff(1)});
  auto flute = score_test::MakePart("Flute", {QuarterStaff(1)});
  auto organ = score_test::MakePart("Organ", {QuarterStaff(1), QuarterStaff(1)});
  piano->IsVisible = false;
  Score score({piano, flute, organ});
  // The hidden piano still occupies indexes 0 and 1, so the flute stays 2 and the organ 3 and 4.
  EXPECT_EQ(SelectionRanges::VisibleStaffIndexes(score), (std::vector<int>{2, 3, 4}));
}
