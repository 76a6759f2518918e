/*
 * Checks how StaffSelections turns note and measure calls into stored entries, a returned result
 * and a log of changes. Each test fills a fresh selection over a small staff, then looks at the
 * result of a call, at the keys stored under a measure and note, or at the indexes the walks
 * yield. In those keys and indexes -1 stands for a note or chord taken whole, and 0 and up for a
 * single chord member. Calls within a test build on one another, so the expected results hold just
 * in the order written.
 */
#include <gtest/gtest.h>

#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/StaffSelections.h"
#include "sheet/selections/SelectionFixtures.h"

using namespace melodeck;
using R = NoteSelectionChangeResult;

namespace {

// Measure 0: a chord of three sub-notes, then three quarters; measure 1: four quarters.
StaffPtr ChordStaff() {
  // The tests count on this layout: note 0 of measure 0 is the chord with members 0 to 2, and both
  // measures have note indexes 0 to 3.
  auto staff = score_test::StaffOf(selection_test::FourFour(),
                                   {{score_test::MakeChord(1, {score_test::G4, score_test::E4, score_test::C4}),
                                     score_test::MakeNote(1, score_test::C4), score_test::MakeNote(1, score_test::D4),
                                     score_test::MakeNote(1, score_test::E4)},
                                    selection_test::Quarters(4)});
  return staff;
}

std::vector<NoteIndex> All(const Functional::Seq<NoteIndex>& seq) { return seq.ToList(); }

// Both lookups use at(), so asking for a measure or note without an entry throws instead of giving
// an empty list. Keys come back in the container's order.
std::vector<int> StoredKeys(const StaffSelections& selections, int m, int n) {
  std::vector<int> keys;
  for (const auto& [key, entry] : selections.Selections().at(m).at(n)) keys.push_back(key);
  return keys;
}

}  // namespace

TEST(StaffSelectionsTest, ChordMembersCollapseIntoTheWholeChordAndExpandAgain) {
  auto staff = ChordStaff();
  StaffSelections selections;
  // Nothing was selected in measure 0 before, so the first member brings the measure in as well.
  // The second adds itself alone, and the third completes the chord, at which point keys 0, 1 and
  // 2 give way to a single -1.
  EXPECT_EQ(selections.SelectNote(*staff, {0, 0, 0}), R::NoteAndMeasureSelected);
  EXPECT_EQ(selections.SelectNote(*staff, {0, 0, 1}), R::NoteSelected);
  EXPECT_EQ(selections.SelectNote(*staff, {0, 0, 2}), R::NoteAndChordSelected);
  EXPECT_EQ(StoredKeys(selections, 0, 0), std::vector<int>{-1});
  // The log names the chord as a whole, although the call passed member 2.
  EXPECT_EQ(selections.NoteSelectionsChanges.back().NoteIndex, NoteIndex(0, 0, -1));
  EXPECT_FALSE(selections.IsNoteDirectlySelected({0, 0, 1}));
  EXPECT_TRUE(selections.IsNoteSelected({0, 0, 1}));

  // A member of a chord selected whole is already selected.
  EXPECT_EQ(selections.SelectNote(*staff, {0, 0, 1}), R::None);
  EXPECT_EQ(selections.NoteSelectionsChanges.back().Result, R::None);

  // Taking one member out leaves the others selected singly.
  EXPECT_EQ(selections.DeselectNote(*staff, {0, 0, 1}), R::NoteAndChordDeselected);
  EXPECT_EQ(StoredKeys(selections, 0, 0), (std::vector<int>{0, 2}));
  EXPECT_EQ(selections.DeselectNote(*staff, {0, 0, 0}), R::NoteDeselected);
  // Member 2 is the last entry of the measure, so the measure goes with it.
  EXPECT_EQ(selections.DeselectNote(*staff, {0, 0, 2}), R::NoteAndMeasureDeselected);
  EXPECT_FALSE(selections.AreAnyMeasuresSelected());
}

TEST(StaffSelectionsTest, SelectingTheWholeChordReplacesItsMemberEntries) {
  auto staff = ChordStaff();
  StaffSelections selections;
  selections.SelectNote(*staff, {0, 0, 0});
  selections.SelectNote(*staff, {0, 0, 2});
  // Members 0 and 2 already keep the measure selected, hence the plain NoteSelected. Their keys
  // must vanish, or the chord would be stored both whole and in parts.
  EXPECT_EQ(selections.SelectNote(*staff, {0, 0, -1}), R::NoteSelected);
  EXPECT_EQ(StoredKeys(selections, 0, 0), std::vector<int>{-1});
}

TEST(StaffSelectionsTest, DeselectingResultsFollowWhatIsLeftInTheMeasure) {
  auto staff = ChordStaff();
  StaffSelections selections;
  selections.SelectNote(*staff, {0, 1, -1});
  selections.SelectNote(*staff, {0, 2, -1});
  selections.SelectNote(*staff, {1, 0, -1});
  struct Case {
    NoteIndex index;
    R expected;
    bool measureStillSelected;
  };
  // The rows run in order against one selection, so a row that removes a note changes what later
  // rows see. The three that expect None come first and must leave every entry in place.
  const Case cases[] = {
      {{0, 3, -1}, R::None, true},                       // not selected
      {{2, 0, -1}, R::None, false},                      // measure without selection
      {{0, 1, 0}, R::None, true},                        // member of a plain note
      {{0, 1, -1}, R::NoteDeselected, true},             // measure keeps note 2
      {{1, 0, -1}, R::NoteAndMeasureDeselected, false},  // the only note of measure 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index.ToString());
    EXPECT_EQ(selections.DeselectNote(*staff, c.index), c.expected);
    EXPECT_EQ(selections.IsMeasureSelected(c.index.MeasureIndex), c.measureStillSelected);
  }
}

TEST(StaffSelectionsTest, SelectMeasureSelectsPartlySelectedChordsWholeAndLogsEveryCall) {
  auto staff = ChordStaff();
  StaffSelections selections;
  selections.SelectNote(*staff, {0, 0, 1});
  selections.SelectMeasure(*staff, 0);
  // This repeat finds the measure already selected, and the next call names a measure with no
  // selection, yet both must still add to the log.
  selections.SelectMeasure(*staff, 0);
  selections.DeselectMeasure(1);
  EXPECT_EQ(StoredKeys(selections, 0, 0), std::vector<int>{-1});
  EXPECT_EQ(All(selections.IterateSelectedNoteIndexesIncludingNotesInChords()),
            (std::vector<NoteIndex>{{0, 0, -1}, {0, 1, -1}, {0, 2, -1}, {0, 3, -1}}));
  EXPECT_EQ(selections.MeasureSelectionsChanges,
            (std::vector<MeasureSelectionsChangeInStaff>{{0, MeasureSelectionChangeResult::MeasureSelected},
                                                         {0, MeasureSelectionChangeResult::MeasureSelected},
                                                         {1, MeasureSelectionChangeResult::MeasureDeselected}}));
}

TEST(StaffSelectionsTest, TheThreeWalksTreatAPartlySelectedChordApart) {
  auto staff = ChordStaff();
  StaffSelections selections;
  selections.SelectNote(*staff, {0, 0, 0});
  selections.SelectNote(*staff, {0, 2, -1});
  selections.SelectNote(*staff, {1, 3, -1});
  // Member 0 of the chord is the one partial entry. The first walk reports its chord as {0, 0,
  // -1}, the second leaves the chord out, and the third gives the member itself as {0, 0, 0}.
  EXPECT_EQ(All(selections.IterateSelectedNoteIndexes()),
            (std::vector<NoteIndex>{{0, 0, -1}, {0, 2, -1}, {1, 3, -1}}));
  EXPECT_EQ(All(selections.IterateSelectedNoteIndexesIgnoringIncompletelySelectedChords()),
            (std::vector<NoteIndex>{{0, 2, -1}, {1, 3, -1}}));
  EXPECT_EQ(All(selections.IterateSelectedNoteIndexesIncludingNotesInChords()),
            (std::vector<NoteIndex>{{0, 0, 0}, {0, 2, -1}, {1, 3, -1}}));
  EXPECT_EQ(selections.IterateSelectedMeasureIndexes().ToList(), (std::vector<int>{0, 1}));
}

TEST(StaffSelectionsTest, AWalkContinuesByKeyWhenTheSelectionChangesUnderIt) {
  auto staff = selection_test::QuarterStaff(3);
  StaffSelections selections;
  selections.SelectAll(*staff);
  std::vector<NoteIndex> seen;
  // Each pass reads one note and removes two, so six reads use up twelve selected notes.
  for (const NoteIndex& index : selections.IterateSelectedNoteIndexes()) {
    seen.push_back(index);
    // Removing the note just read and the next one must not break the walk.
    selections.DeselectNote(*staff, index);
    selections.DeselectNote(*staff, staff->IterateNoteIndex(index, 1));
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_FALSE(selections.AreAnyMeasuresSelected());
}

TEST(StaffSelectionsTest, IndexesOutsideTheStaffFailWithACheckedError) {
  auto staff = ChordStaff();
  StaffSelections selections;
  // The staff has measures 0 and 1 only. The failed call must not leave an empty entry for measure
  // 5 behind.
  EXPECT_THROW(selections.SelectMeasure(*staff, 5), std::out_of_range);
  EXPECT_FALSE(selections.AreAnyMeasuresSelected());
  // Measure 0 ends at note 3. This first call must return normally, as an exception outside
  // EXPECT_THROW would fail the test; adding a second member is what has to throw.
  selections.SelectNote(*staff, {0, 9, 0});
  EXPECT_THROW(selections.SelectNote(*staff, {0, 9, 1}), std::out_of_range);
}
