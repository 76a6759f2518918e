/*
 * Checks how note and measure selections are kept per staff and how a change on one staff carries
 * over to the others. Selecting spreads time spans between staves that already hold a selection,
 * while an empty staff stays empty until something is selected on it. Deselecting works the other
 * way and does not spread: with several staves selected it clears the staff concerned. The change
 * calls return one log per staff, which the tests read next to the resulting lists.
 */
#include <gtest/gtest.h>

#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionFixtures.h"

using namespace melodeck;
using selection_test::QuarterStaff;
using selection_test::ScoreOf;
using R = NoteSelectionChangeResult;

namespace {

using Lists = std::vector<std::vector<NoteIndex>>;

// One list per staff, in staff order; a staff without a selection gives an empty list.
Lists Selected(const ScoreSelections& selections) {
  return ScoreSelectionsExtensions::ToListOfLists(selections.IterateSelectedNoteIndexes());
}

// Builds indexes from pairs of measure and note. The member index -1 stands for the note as a
// whole, while 0 and up pick one member of a chord.
std::vector<NoteIndex> Whole(std::initializer_list<std::pair<int, int>> notes) {
  std::vector<NoteIndex> list;
  for (auto [m, n] : notes) list.emplace_back(m, n, -1);
  return list;
}

}  // namespace

TEST(ScoreSelectionsTest, ANewStaffTakesOverTheTimeSpansOfTheSelection) {
  auto score = ScoreOf({QuarterStaff(2), QuarterStaff(2)});
  ScoreSelections selections(*score);
  selections.SelectNote(*score, {0, 0, 0, -1});
  selections.SelectNote(*score, {0, 0, 1, -1});
  // Staff 1 holds nothing, so only staff 0 changes.
  auto logs = selections.SelectNote(*score, {0, 0, 3, -1});
  // Logs are indexed by staff, and an empty log means that the staff did not change.
  EXPECT_EQ(logs[0].back(), (NoteSelectionsChangeInStaff{{0, 3, -1}, R::NoteSelected}));
  EXPECT_TRUE(logs[1].empty());
  EXPECT_EQ(Selected(selections), (Lists{Whole({{0, 0}, {0, 1}, {0, 3}}), {}}));

  // A note of staff 1 at beat 1 brings beats 1-2 and 4 along.
  logs = selections.SelectNote(*score, {1, 0, 0, -1});
  EXPECT_EQ(Selected(selections), (Lists{Whole({{0, 0}, {0, 1}, {0, 3}}), Whole({{0, 0}, {0, 1}, {0, 3}})}));
  // The requested note is logged last, after the notes that were taken over from staff 0.
  EXPECT_EQ(logs[1].back().NoteIndex, NoteIndex(0, 0, -1));
  EXPECT_TRUE(logs[0].empty());
}

TEST(ScoreSelectionsTest, OtherStavesTakeOverTheSpanOfANewNote) {
  // Staff 1 holds a half note then two quarters.
  auto halves = score_test::StaffOf(selection_test::FourFour(),
                                    {{score_test::MakeNote(2, score_test::C4), score_test::MakeNote(1, score_test::C4),
                                      score_test::MakeNote(1, score_test::C4)}});
  auto score = ScoreOf({QuarterStaff(1), halves});
  ScoreSelections selections(*score);
  // Staff 0 holds nothing yet, so the half note does not spread to it.
  selections.SelectNote(*score, {1, 0, 0, -1});
  EXPECT_EQ(Selected(selections), (Lists{{}, Whole({{0, 0}})}));
  // Staff 0 fills the half note's span; then its third quarter pulls in staff 1's quarter at beat 3.
  selections.SelectNote(*score, {0, 0, 0, -1});
  // The half note lasts from time 0 to 2, which covers the quarters 0 and 1 of staff 0.
  EXPECT_EQ(Selected(selections), (Lists{Whole({{0, 0}, {0, 1}}), Whole({{0, 0}})}));
  // Quarter 2 starts at time 2. On staff 1 that is note 1, because the half note before it takes
  // up two beats, so equal times do not mean equal note indexes.
  selections.SelectNote(*score, {0, 0, 2, -1});
  EXPECT_EQ(Selected(selections), (Lists{Whole({{0, 0}, {0, 1}, {0, 2}}), Whole({{0, 0}, {0, 1}})}));
}

TEST(ScoreSelectionsTest, AStaggeredSelectionOverSeveralMeasuresIsFilledAcrossBarlines) {
  auto score = ScoreOf({QuarterStaff(4), QuarterStaff(4)});
  ScoreSelections selections(*score);
  // Staff 0: beat 3 of measure 0 to beat 2 of measure 2.
  for (const NoteIndex& index : Whole({{0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}})) {
    selections.SelectNote(*score, GlobalNoteIndex(0, index));
  }
  // One note in the middle of the span is enough: staff 1 takes over all eight beats, both before
  // and after it, including the parts in measures 0 and 2.
  selections.SelectNote(*score, {1, 1, 1, -1});
  EXPECT_EQ(Selected(selections)[1], Whole({{0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}}));
}

TEST(ScoreSelectionsTest, DeselectingOnOneOfSeveralStavesClearsThatStaffOnly) {
  auto chords = score_test::StaffOf(selection_test::FourFour(),
                                    {{score_test::MakeChord(1, {score_test::E4, score_test::C4}),
                                      score_test::MakeNote(1, score_test::C4), score_test::MakeNote(1, score_test::C4),
                                      score_test::MakeNote(1, score_test::C4)}});
  struct Case {
    const char* name;
    std::vector<GlobalNoteIndex> selectInOrder;
    GlobalNoteIndex toDeselect;
    Lists expected;
  };
  // In the first case, selecting beat 1 on staff 1 also takes over beat 2 from staff 0, so staff 1
  // ends with notes 0 and 1 while staff 0 is cleared. In the third case staff 1 is empty, so just
  // note 1 goes and the chord member on note 0 stays.
  const Case cases[] = {
      {"whole note, two staves", {{0, 0, 1, -1}, {1, 0, 0, -1}}, {0, 0, 1, -1}, {{}, Whole({{0, 0}, {0, 1}})}},
      {"only member of a chord, two staves", {{1, 0, 0, -1}, {0, 0, 0, 1}}, {0, 0, 0, 1}, {{}, Whole({{0, 0}})}},
      {"whole note, one staff", {{0, 0, 1, -1}, {0, 0, 0, 1}}, {0, 0, 1, -1}, {{NoteIndex(0, 0, 1)}, {}}},
      {"only member of a chord, one staff", {{0, 0, 1, -1}, {0, 0, 0, 1}}, {0, 0, 0, 1}, {Whole({{0, 1}}), {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own copy of the chord staff, so no case works on a staff that another
    // score already holds.
    auto score = ScoreOf({Staff::CopyStaves({chords})[0], QuarterStaff(1)});
    ScoreSelections selections(*score);
    for (const GlobalNoteIndex& index : c.selectInOrder) selections.SelectNote(*score, index);
    selections.DeselectNote(*score, c.toDeselect);
    EXPECT_EQ(ScoreSelectionsExtensions::ToListOfLists(selections.IterateSelectedNoteIndexesIncludingNotesInChords()),
              c.expected);
  }
}

TEST(ScoreSelectionsTest, DeselectingAMemberTouchesOnlyThatChord) {
  auto chords = score_test::StaffOf(selection_test::FourFour(),
                                    {{score_test::MakeChord(1, {score_test::G4, score_test::E4, score_test::C4}),
                                      score_test::MakeNote(1, score_test::C4), score_test::MakeNote(2, score_test::C4)}});
  auto score = ScoreOf({chords, QuarterStaff(1)});
  ScoreSelections selections(*score);
  selections.SelectNote(*score, {0, 0, 0, -1});
  selections.SelectNote(*score, {0, 0, 1, -1});
  // With a second staff selected, deselecting a whole note would clear staff 0. The next step
  // shows that taking one member out of a larger chord does not.
  selections.SelectNote(*score, {1, 0, 0, -1});
  // A chord selected whole gives up one member; other staves keep theirs.
  selections.DeselectNote(*score, {0, 0, 0, 1});
  // Members 0 and 2 are now listed one by one, since the chord is no longer whole; the plain note
  // keeps -1.
  EXPECT_EQ(ScoreSelectionsExtensions::ToListOfLists(selections.IterateSelectedNoteIndexesIncludingNotesInChords())[0],
            (std::vector<NoteIndex>{{0, 0, 0}, {0, 0, 2}, {0, 1, -1}}));
  // A member index on a note that is no chord changes nothing.
  auto logs = selections.DeselectNote(*score, {0, 0, 1, 0});
  EXPECT_TRUE(logs[0].empty());
  EXPECT_TRUE(selections.IsNoteSelected({0, 0, 1, -1}));
}

TEST(ScoreSelectionsTest, MeasureSelectionSpreadsOverSelectedStavesAndDeselectionClearsTheStaff) {
  auto score = ScoreOf({QuarterStaff(4), QuarterStaff(4), QuarterStaff(4)});
  ScoreSelections selections(*score);
  selections.SelectMeasure(*score, 0, 1);
  selections.SelectMeasure(*score, 1, 2);
  // Staff 1 took over measure 1 of staff 0; staff 0 took measure 2; staff 2 holds nothing.
  EXPECT_EQ(selections.StaffAt(0).IterateSelectedMeasureIndexes().ToList(), (std::vector<int>{1, 2}));
  EXPECT_EQ(selections.StaffAt(1).IterateSelectedMeasureIndexes().ToList(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(selections.StaffAt(2).AreAnyMeasuresSelected());

  // Measure 1 goes along with measure 2, because staff 1 is selected too and the whole of staff 0
  // is cleared.
  auto logs = selections.DeselectMeasure(*score, 0, 2);
  EXPECT_FALSE(selections.StaffAt(0).AreAnyMeasuresSelected());
  EXPECT_EQ(logs[0].size(), 4u);
  EXPECT_TRUE(logs[1].empty());
  EXPECT_EQ(selections.StaffAt(1).IterateSelectedMeasureIndexes().ToList(), (std::vector<int>{1, 2}));
  // A measure that is not selected changes nothing.
  logs = selections.DeselectMeasure(*score, 1, 3);
  EXPECT_TRUE(logs[1].empty());
}

TEST(ScoreSelectionsTest, CountsAndMeasureIndexesComeFromTheRightStaff) {
  auto score = ScoreOf({QuarterStaff(8), QuarterStaff(8)});
  ScoreSelections selections(*score);
  EXPECT_EQ(selections.NumOfSelectedMeasures(), 0);
  EXPECT_TRUE(selections.IterateSelectedMeasureIndexes().ToList().empty());
  // Selecting on the staff directly skips the spreading between staves, which lets the two staves
  // hold different measures here.
  for (int m : {5, 6, 7}) selections.StaffAt(1).SelectMeasure(*score->AllStaves[1], m);
  EXPECT_EQ(selections.NumOfSelectedMeasures(), 3);
  EXPECT_EQ(selections.IterateSelectedMeasureIndexes().ToList(), (std::vector<int>{5, 6, 7}));
  // Staff 1 drops to measures 5 and 6, and staff 0 gets two as well, which makes the tie. Before
  // this, staff 1 supplied the result with three measures against none.
  selections.StaffAt(1).DeselectMeasure(7);
  for (int m : {1, 2}) selections.StaffAt(0).SelectMeasure(*score->AllStaves[0], m);
  // A tie goes to the first staff.
  EXPECT_EQ(selections.IterateSelectedMeasureIndexes().ToList(), (std::vector<int>{1, 2}));
  EXPECT_EQ(selections.CalculateHasSelectionsForAllStaves(), (std::vector<bool>{true, true}));
  // Measure 6 is selected on staff 1 alone, although the index list above comes from staff 0; this
  // query looks beyond the staff that supplies the list.
  EXPECT_TRUE(selections.IsMeasureSelected(6));
}

TEST(ScoreSelectionsTest, SelectAllInStaffAlsoFillsTheOtherSelectedStaves) {
  auto score = ScoreOf({QuarterStaff(2), QuarterStaff(2), QuarterStaff(2)});
  ScoreSelections selections(*score);
  // A single note is enough to make staff 2 count as selected, so it gets both measures below.
  // Staff 1 has none and is left out.
  selections.SelectNote(*score, {2, 1, 0, -1});
  selections.SelectAllInStaff(*score, 0);
  EXPECT_EQ(selections.CalculateHasSelectionsForAllStaves(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(selections.StaffAt(2).NumOfSelectedMeasures(), 2);
  // Takes measure 1 from the selected staves, leaving measure 0, so the count falls from 2 to 1.
  selections.DeselectMeasureColumn(1);
  EXPECT_EQ(selections.StaffAt(0).MeasureSelectionsChanges.back().Result, MeasureSelectionChangeResult::MeasureDeselected);
  EXPECT_EQ(selections.NumOfSelectedMeasures(), 1);
}

TEST(ScoreSelectionsTest, IndexesOutsideTheScoreFailWithACheckedErrorAndChangeNothing) {
  auto score = ScoreOf({QuarterStaff(1), QuarterStaff(1)});
  ScoreSelections selections(*score);
  // Each index is one past the end: staff 2 of two, measure 1 of one, and note 4 in a measure of
  // four quarters.
  EXPECT_THROW(selections.SelectNote(*score, {2, 0, 0, -1}), std::out_of_range);
  EXPECT_THROW(selections.SelectNote(*score, {0, 1, 0, -1}), std::out_of_range);
  EXPECT_THROW(selections.SelectNote(*score, {0, 0, 4, -1}), std::out_of_range);
  EXPECT_THROW(selections.DeselectMeasure(*score, -1, 0), std::out_of_range);
  EXPECT_THROW((void)selections.IsNoteSelected({7, 0, 0, -1}), std::out_of_range);
  // The failed calls must leave no partial selection behind.
  EXPECT_FALSE(selections.AreAnyMeasuresSelected());
  // A selection made for fewer staves than the score holds.
  auto bigger = ScoreOf({QuarterStaff(1), QuarterStaff(1), QuarterStaff(1)});
  selections.SelectNote(*score, {0, 0, 0, -1});
  // Staff 2 exists in the bigger score, but the selections were built for two staves, so the index
  // has to be checked against both.
  EXPECT_THROW(selections.SelectNote(*bigger, {2, 0, 0, -1}), std::out_of_range);
}
