#include <gtest/gtest.h>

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
  staff->AddRepeatSection({3, 4, 5}, n, failed);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(failed, 1);
  auto two = Repeats({".", ".", ".", ".", ".", ".", "."});
  two->AddRepeatSection({0, 1, 4, 5}, n, failed);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Codes(*two), (Codes_{"[", "]", ".", ".", "[", "]", "."}));
}

TEST(RepeatSectionTest, RepairTable) {
  struct Case {
    Codes_ before, after;
  };
  const Case cases[] = {
      {{".", ".", ".", "]", "."}, {"[", ".", ".", "]", "."}},
      {{".", "[", ".", ".", "."}, {".", ".", ".", ".", "."}},
      {{"[", "[", "]", "]", "."}, {"[", ".", ".", "]", "."}},
      {{"[", "[", ".", "]", "."}, {".", ".", ".", ".", "."}},
      {{"[", ".", "1", ".", "]", "2"}, {"[", ".", ".", ".", "]", "."}},  // a first ending short of the end
      {{"[", ".", "1", "1]", "2", "."}, {"[", ".", "1", "1]", "2", "."}},
      {{"[", ".", "]", "3", "."}, {"[", ".", "]", ".", "."}},
  };
  for (const Case& c : cases) {
    auto staff = Repeats(c.before);
    staff->FixRepeatSections();
    EXPECT_EQ(Codes(*staff), c.after) << ::testing::PrintToString(c.before);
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
  staff->DeleteRepeatSections(1, 1);
  EXPECT_EQ(Codes(*staff), (Codes_{".", ".", ".", ".", ".", "."}));
}

TEST(RepeatSignTest, DragEndRightOverAOneMeasureFirstEnding) {
  auto staff = Repeats({"[", ".", "1]", "2", ".", "."});
  int previous = 0, next = 0, number = 0;
  staff->CalculateSupportValuesForRepeatSign(2, RepeatSignType::End, previous, next, number);
  EXPECT_EQ(previous, 0);
  EXPECT_EQ(next, 6);
  EXPECT_EQ(number, 2);
  staff->MoveRepeatSign(2, 3, RepeatSignType::End, previous, next, number);
  EXPECT_EQ(Codes(*staff), (Codes_{"[", ".", "1", "1]", "2", "."}));
  EXPECT_TRUE(std::is_sorted(staff->Changes().LegacyChangedMeasureIndexes.begin(),
                             staff->Changes().LegacyChangedMeasureIndexes.end()));
}

TEST(RepeatSignTest, InsertingAfterASectionEndMovesTheSecondEnding) {
  auto staff = Repeats({"[", "1]", "2", "."});
  staff->AddMeasures({1}, 1, false, true);
  EXPECT_EQ(Codes(*staff), (Codes_{"[", "1]", "2", ".", "."}));
  EXPECT_EQ(ChangesOf(*staff), (std::vector<MeasureChange>{Add(2), Change(2), Change(3)}));
}

}  // namespace
