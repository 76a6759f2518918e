/*
 * Tests repeat sections, first and second endings and the dragging of repeat signs on a single
 * staff. A layout is written as one short code per measure, built into a staff, edited, and read
 * back as codes for comparison. Tables cover chosen layouts. Two seeded random tests go wider: one
 * judges repaired staves by separately written rules, the other compares a one-pass deletion with
 * the same work done sign by sign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "score/support/EditBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

// One code per measure: "[" repeat start, "]" repeat end, a digit the ending number, "." nothing.
StaffPtr Repeats(const std::vector<std::string>& codes) {
  auto staff = MakeStaff(TimeSignature(4, 4), static_cast<int>(codes.size()));
  for (size_t i = 0; i < codes.size(); ++i) {
    Measure& m = *staff->Measures[i];
    for (char c : codes[i]) {
      if (c == '[') m.HasRepeatStart = true;
      if (c == ']') m.HasRepeatEnd = true;
      if (c >= '0' && c <= '9') m.RepeatEndingNumber = c - '0';
    }
  }
  return staff;
}

// The inverse of Repeats, with the parts in a fixed order: start, number, end. Expected codes must
// follow that order, so a measure with a first ending and an end is "1]", not "]1".
std::vector<std::string> Codes(const Staff& staff) {
  std::vector<std::string> codes;
  for (const MeasurePtr& m : staff.Measures) {
    std::string code;
    if (m->HasRepeatStart) code += '[';
    if (m->RepeatEndingNumber != 0) code += std::to_string(m->RepeatEndingNumber);
    if (m->HasRepeatEnd) code += ']';
    codes.push_back(code.empty() ? "." : code);
  }
  return codes;
}

using Codes_ = std::vector<std::string>;

TEST(RepeatSectionTest, Add) {
  auto staff = Repeats({".", ".", ".", ".", ".", ".", "."});
  int n = 0, failed = 0;
  staff->AddRepeatSection({2, 3, 4}, n, failed);
  EXPECT_EQ(Codes(*staff), (Codes_{".", ".", "[", ".", "]", ".", "."}));
  EXPECT_EQ(failed, 0);
  // Measures 3 to 5 overlap the section on 2 to 4, so the attempt counts in n and also in failed.
  staff->AddRepeatSection({3, 4, 5}, n, failed);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(failed, 1);
  auto two = Repeats({".", ".", ".", ".", ".", ".", "."});
  // The gap between 1 and 4 splits the selection into two runs, each becoming its own section.
  // failed drops from 1 back to 0, so the call sets its results rather than adding to them.
  two->AddRepeatSection({0, 1, 4, 5}, n, failed);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Codes(*two), (Codes_{"[", "]", ".", ".", "[", "]", "."}));
}

TEST(RepeatSectionTest, RepairTable) {
  struct Case {
    Codes_ before, after;
  };
  // Signs pair up like brackets. An end with no start gets one on the first measure, and a start
  // with no end is dropped. Of two nested pairs the outer one stays, but two starts with one end
  // leave the outer section open, so nothing remains. A 2 goes when the 1s before it do not reach
  // the section's end.
  const Case cases[] = {
      {{".", ".", ".", "]", "."}, {"[", ".", ".", "]", "."}},
      {{".", "[", ".", ".", "."}, {".", ".", ".", ".", "."}},
      {{"[", "[", "]", "]", "."}, {"[", ".", ".", "]", "."}},
      {{"[", "[", ".", "]", "."}, {".", ".", ".", ".", "."}},
      {{"[", ".", "1", ".", "]", "2"}, {"[", ".", ".", ".", "]", "."}},  // a first ending short of the end
      {{"[", ".", "1", "1]", "2", "."}, {"[", ".", "1", "1]", "2", "."}},
      {{"[", ".", "]", "3", "."}, {"[", ".", "]", ".", "."}},
      // Numbers outside a first or second ending are cleared.
      {{"1", "1", "1"}, {".", ".", "."}},
      {{"[", "1", "[", "]", "]"}, {"[", ".", ".", ".", "]"}},  // a run dropped by a nested start
      {{"[", ".", "1", "1"}, {".", ".", ".", "."}},            // a run in a section never closed
      {{"2", "[", "1]", "2", "2", "1"}, {".", "[", "1]", "2", "2", "."}},
      // A run of 1s ends with its section: the next section's measures do not clear it, and a
      // one-measure section numbered 1 goes whole.
      {{"[", "1]", "[1", "]"}, {"[", "1]", "[", "]"}},
      {{"[1]", "[1", "]"}, {".", "[", "]"}},
      {{"[1]", "."}, {".", "."}},
  };
  for (const Case& c : cases) {
    auto staff = Repeats(c.before);
    staff->FixRepeatSections();
    EXPECT_EQ(Codes(*staff), c.after) << ::testing::PrintToString(c.before);
  }
}

// What a consistent staff looks like, checked from its codes: sections neither nest nor stay open,
// and numbers stand only on first endings (1s up to a section's end, not on its start) and on the
// 2s right after such an end.
::testing::AssertionResult RepeatsAreConsistent(const Codes_& codes) {
  const auto fail = [&](size_t i, const char* what) {
    return ::testing::AssertionFailure() << "measure " << i << ": " << what << " in "
                                         << ::testing::PrintToString(codes);
  };
  const auto has = [&](size_t i, char c) { return codes[i].find(c) != std::string::npos; };
  // Holds the ending number each measure may carry, 0 for none. For "[", ".", "1", "1]", "2", "."
  // it becomes 0, 0, 1, 1, 2, 0.
  std::vector<int> allowed(codes.size(), 0);
  size_t start = 0;
  bool inside = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (has(i, '[')) {
      if (inside) return fail(i, "a start inside a section");
      inside = true;
      start = i;
    }
    if (!has(i, ']')) continue;
    if (!inside) return fail(i, "an end outside a section");
    inside = false;
    // A section without a 1 on its last measure has no first ending, and a one-measure section
    // cannot have one, since the ending would sit on its own start.
    if (!has(i, '1') || i == start) continue;
    size_t first = i;
    while (first - 1 > start && has(first - 1, '1')) --first;
    for (size_t k = first; k <= i; ++k) allowed[k] = 1;
    for (size_t k = i + 1; k < codes.size() && has(k, '2') && !has(k, '['); ++k) allowed[k] = 2;
  }
  if (inside) return fail(start, "a section never closed");
  for (size_t i = 0; i < codes.size(); ++i) {
    const bool numbered = codes[i].find_first_of("123456789") != std::string::npos;
    // Where nothing is allowed the search is for '0', which Codes does not write, so whatever
    // number stands there is reported. A missing number is accepted even where one is allowed.
    if (numbered && !has(i, static_cast<char>('0' + allowed[i]))) return fail(i, "a stray ending number");
  }
  return ::testing::AssertionSuccess();
}

TEST(RepeatSectionTest, RepairIsConsistentAndASecondRepairChangesNothing) {
  // Every draw comes from this one generator, so adding or removing a draw changes all the layouts
  // after it.
  std::mt19937 random(7129u);
  const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
  for (int layout = 0; layout < 5000; ++layout) {
    Codes_ codes(static_cast<size_t>(std::uniform_int_distribution<int>(1, 10)(random)));
    for (std::string& code : codes) {
      if (chance(25)) code += '[';
      const int roll = std::uniform_int_distribution<int>(0, 19)(random);
      // Of 20 rolls, 12 give no number, 4 give a 1, 3 give a 2 and 1 gives a 3, which is never
      // valid and so has to be cleared.
      code += roll < 12 ? "" : roll < 16 ? "1" : roll < 19 ? "2" : "3";
      if (chance(25)) code += ']';
      if (code.empty()) code = ".";
    }
    auto staff = Repeats(codes);
    staff->FixRepeatSections();
    const Codes_ repaired = Codes(*staff);
    ASSERT_TRUE(RepeatsAreConsistent(repaired)) << "from " << ::testing::PrintToString(codes);
    // Clearing the first repair's records lets the last check see the second repair alone: with
    // nothing left to mend, it must record nothing.
    staff->Changes().Clear();
    staff->FixRepeatSections();
    ASSERT_EQ(Codes(*staff), repaired) << "from " << ::testing::PrintToString(codes);
    EXPECT_TRUE(staff->Changes().CalculateMeasureChanges().empty());
  }
}

TEST(RepeatSectionTest, DeletingInsideRangesEqualsDeletingSignBySign) {
  std::mt19937 random(4411u);
  const auto Int = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int layout = 0; layout < 3000; ++layout) {
    Codes_ codes(static_cast<size_t>(Int(1, 16)));
    for (std::string& code : codes) {
      if (Int(0, 3) == 0) code += '[';
      const int roll = Int(0, 9);
      if (roll >= 6) code += roll < 9 ? "1" : "2";
      if (Int(0, 3) == 0) code += ']';
      if (code.empty()) code = ".";
    }
    std::vector<IndexRange> ranges;
    for (int first = Int(0, 3); first < static_cast<int>(codes.size()); first += Int(1, 4)) {
      const int last = std::min(static_cast<int>(codes.size()) - 1, first + Int(0, 8));
      ranges.emplace_back(first, last);
      // Continuing from the range's end keeps the ranges ascending and apart: after 2 to 6 the
      // next one starts between 7 and 10. A short layout may get no range at all.
      first = last;
    }
    auto bySign = Repeats(codes);
    for (const IndexRange& range : ranges) {
      for (int i = range.First; i <= range.Last; ++i) {
        const Measure& m = *(*bySign)[i];
        // A start on the range's first measure and an end on its last do not count as inside, so a
        // section that fills the range exactly survives. Signs are looked up afresh for each
        // measure, because an earlier deletion may already have removed them.
        if ((i != range.First && m.HasRepeatStart) || (i != range.Last && m.HasRepeatEnd)) bySign->DeleteRepeatSections(i, i);
      }
    }
    auto inOnePass = Repeats(codes);
    inOnePass->DeleteRepeatSectionsInsideRanges(ranges);
    ASSERT_EQ(Codes(*inOnePass), Codes(*bySign)) << ::testing::PrintToString(codes);
    // The single pass must also leave the same change records, not just the same signs.
    ASSERT_EQ(ChangesOf(*inOnePass), ChangesOf(*bySign)) << ::testing::PrintToString(codes);
  }
}

TEST(RepeatEndingTest, AddTable) {
  const Codes_ section{"[", ".", ".", ".", "]", ".", "."};
  struct Case {
    Codes_ before;
    std::vector<int> run;
    std::vector<AddRepeatEndingState> states;
    Codes_ after;
  };
  // A successful run numbers its measures 1 and puts a 2 on the measure after the section, if
  // there is one: the last row ends with its section and gets none. The refused runs cover the
  // section's start, stop short of its end, or lie outside a section, and they leave the staff as
  // it was.
  const Case cases[] = {
      {section, {3, 4}, {AddRepeatEndingState::Successful}, {"[", ".", ".", "1", "1]", "2", "."}},
      {section, {0, 1, 2, 3, 4}, {AddRepeatEndingState::FirstMeasureIsSelected}, section},
      {section, {2, 3}, {AddRepeatEndingState::SectionIsNotSelectedUntilTheEnd}, section},
      {{"[", "]", ".", "[", "]"}, {2}, {AddRepeatEndingState::NotInsideRepeatSection}, {"[", "]", ".", "[", "]"}},
      {{".", "[", ".", "]"}, {3}, {AddRepeatEndingState::Successful}, {".", "[", ".", "1]"}},
  };
  for (const Case& c : cases) {
    auto staff = Repeats(c.before);
    EXPECT_EQ(staff->AddRepeatEnding(c.run), c.states) << ::testing::PrintToString(c.run);
    EXPECT_EQ(Codes(*staff), c.after) << ::testing::PrintToString(c.run);
  }
}

TEST(RepeatEndingTest, DeleteClearsBothEndings) {
  const Codes_ endings{"[", ".", "1", "1]", "2", "."};
  auto second = Repeats(endings);
  // Naming one measure of either ending is enough: both endings go entirely, while the section's
  // signs stay.
  second->DeleteRepeatEnding(4, 4);
  EXPECT_EQ(Codes(*second), (Codes_{"[", ".", ".", "]", ".", "."}));
  auto first = Repeats(endings);
  first->DeleteRepeatEnding(2, 2);
  EXPECT_EQ(Codes(*first), (Codes_{"[", ".", ".", "]", ".", "."}));
  // A first ending without a second one leaves the next section's endings alone.
  auto next = Repeats({"[", "1]", ".", "[", "1]", "2"});
  next->DeleteRepeatEnding(1, 1);
  EXPECT_EQ(Codes(*next), (Codes_{"[", "]", ".", "[", "1]", "2"}));
}

TEST(RepeatSectionTest, DeleteRemovesEndings) {
  auto staff = Repeats({"[", ".", "1", "1]", "2", "."});
  // Measure 1 carries no sign itself. Lying inside the section is enough to remove all of it,
  // including the second ending on measure 4, beyond its end.
  staff->DeleteRepeatSections(1, 1);
  EXPECT_EQ(Codes(*staff), (Codes_{".", ".", ".", ".", ".", "."}));
}

TEST(RepeatSignTest, DragEndRightOverAOneMeasureFirstEnding) {
  auto staff = Repeats({"[", ".", "1]", "2", ".", "."});
  int previous = 0, next = 0, number = 0;
  // These results are handed on to MoveRepeatSign, so they must be computed before the move. No
  // sign follows this section, and next is then 6, the number of measures.
  staff->CalculateSupportValuesForRepeatSign(2, RepeatSignType::End, previous, next, number);
  EXPECT_EQ(previous, 0);
  EXPECT_EQ(next, 6);
  EXPECT_EQ(number, 2);
  staff->MoveRepeatSign(2, 3, RepeatSignType::End, previous, next, number);
  // With the end moved from 2 to 3, the first ending grows to cover both measures and the second
  // ending shifts from 3 to 4.
  EXPECT_EQ(Codes(*staff), (Codes_{"[", ".", "1", "1]", "2", "."}));
  EXPECT_TRUE(std::is_sorted(staff->Changes().LegacyChangedMeasureIndexes.begin(),
                             staff->Changes().LegacyChangedMeasureIndexes.end()));
}

TEST(RepeatSignTest, InsertingAfterASectionEndMovesTheSecondEnding) {
  auto staff = Repeats({"[", "1]", "2", "."});
  staff->AddMeasures({1}, 1, false, true);
  EXPECT_EQ(Codes(*staff), (Codes_{"[", "1]", "2", ".", "."}));
  // The insertion alone would push the 2 to measure 3, away from the section's end. The number
  // moves to the new measure 2 instead, so both measures are recorded as changed after the
  // addition.
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Add(2), Change(2), Change(3)}));
}

}  // namespace
