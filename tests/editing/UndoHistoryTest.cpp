/*
 * Checks the undo history by comparing two scores: the live one a test edits and the history's own
 * copy, read through Score(). An edit clears the recorded changes, alters the live score, records
 * what it altered and then calls Add, which stores a step and brings the copy up to date. Undo and
 * Redo then have to move both scores together. Measure steps and steps of parts and staves go
 * through the same stack, whose current index is -1 before the first step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/UndoHistory.h"
#include "framework/UnknownEnumValueException.h"
#include "score/support/EditBuilders.h"
#include "score/support/ScoreBuilders.h"

using namespace melodeck;
using score_test::Add;
using score_test::Change;
using score_test::Delete;

namespace {

// A measure of one whole note whose pitch tells the measures apart.
MeasurePtr Tagged(int tag) {
  // Splits the tag into octave and step, seven steps to an octave, so that TagOf can add them up
  // again: 30 becomes octave 4, step 2, and 4 * 7 + 2 = 30.
  return score_test::MakeMeasure(TimeSignature(4, 4), {score_test::MakeNote(4.0f, Pitch(tag / 7, tag % 7, 0))});
}

// Needs a first note that has a pitch; an empty measure throws, and a rest in front would leave
// nothing to read.
int TagOf(const Measure& measure) { return measure.Notes.at(0)->Pitch->ToTotalStep(); }

std::vector<int> Tags(const Staff& staff) {
  std::vector<int> tags;
  for (const auto& measure : staff.Measures) tags.push_back(TagOf(*measure));
  return tags;
}

// One part of `staves` staves of measures tagged 0, 1, 2, ...
std::shared_ptr<Score> TaggedScore(int measures, int staves = 1) {
  std::vector<StaffPtr> list;
  for (int s = 0; s < staves; ++s) {
    auto staff = std::make_shared<Staff>();
    // Builds new measures for each staff, so that two staves share no measure object even where
    // their tags agree.
    for (int m = 0; m < measures; ++m) staff->Measures.push_back(Tagged(m));
    list.push_back(staff);
  }
  return std::make_shared<Score>(std::vector<PartPtr>{score_test::MakePart("P", list)});
}

UndoHistory HistoryOf(const Score& score) {
  // The two callbacks tell the history what is selected and where the cursor is before an edit.
  // Fixed answers let the tests predict the original values kept in a step.
  return UndoHistory(score, [] { return UndoHistory::NoteIndexesPerStaff{{NoteIndex(0, 0, -1)}}; },
                     [] { return GlobalNoteIndex(0, 0, 0, -1); });
}

// Sets measure m of staff 0 to the tag and records it as changed.
void ChangeMeasure(Score& score, int m, int tag) {
  // Puts in a new measure instead of altering the old one, so whoever still holds the old object
  // sees no change.
  score.AllStaves[0]->Measures[static_cast<size_t>(m)] = Tagged(tag);
  score.AllStaves[0]->Changes().AddMeasureChange(m, MeasureChangeType::Change);
}

// One committed edit that changes measure 0 to the tag.
void Edit(UndoHistory& history, Score& score, int tag) {
  // Without this, the changes recorded for the edit before would be counted into this step as
  // well.
  score.ClearChanges();
  ChangeMeasure(score, 0, tag);
  history.Add(score, score.CalculateMeasureChanges(), std::nullopt, std::nullopt);
}

}  // namespace

TEST(UndoHistory, OutsideItsBoundsUndoAndRedoDoNothingAndReturnNothing) {
  auto score = TaggedScore(3);
  UndoHistory history = HistoryOf(*score);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.GetUndoNode(), nullptr);
  EXPECT_EQ(history.GetRedoNode(), nullptr);
  EXPECT_EQ(history.Undo(*score), nullptr);
  EXPECT_EQ(history.Redo(*score), nullptr);
  // -1 is the position before the first step, and the refused calls must not push it lower.
  EXPECT_EQ(history.CurrentIndex(), -1);

  Edit(history, *score, 5);
  // The only step is already applied, so there is nothing ahead and the index stays at 0.
  EXPECT_EQ(history.Redo(*score), nullptr);
  EXPECT_EQ(history.CurrentIndex(), 0);
  EXPECT_NE(history.Undo(*score), nullptr);
  // The single step was taken back on the line above; a second undo finds none and leaves the
  // index at -1.
  EXPECT_EQ(history.Undo(*score), nullptr);
  EXPECT_EQ(history.CurrentIndex(), -1);
  EXPECT_EQ(Tags(*score->AllStaves[0]), (std::vector<int>{0, 1, 2}));
}

TEST(UndoHistory, StepsKeepTheSelectionAndCursorAroundTheEdit) {
  auto score = TaggedScore(3);
  UndoHistory history = HistoryOf(*score);
  score->ClearChanges();
  ChangeMeasure(*score, 1, 6);
  // Gives the selection after the edit but no cursor, to show that the two are kept independently.
  history.Add(*score, score->CalculateMeasureChanges(), UndoHistory::NoteIndexesPerStaff{{NoteIndex(1, 0, -1)}},
              std::nullopt);
  auto node = std::dynamic_pointer_cast<MeasureChangesHistoryNode>(history.GetUndoNode());
  ASSERT_NE(node, nullptr);
  // These come from the callbacks, not from the arguments of Add.
  EXPECT_EQ(node->OriginalSelectedNoteIndexes, (UndoHistory::NoteIndexesPerStaff{{NoteIndex(0, 0, -1)}}));
  EXPECT_EQ(node->OriginalCursorPosition, GlobalNoteIndex(0, 0, 0, -1));
  EXPECT_EQ(node->NewSelectedNoteIndexes, (UndoHistory::NoteIndexesPerStaff{{NoteIndex(1, 0, -1)}}));
  // A cursor that was not given stays absent and is not filled in from the callback.
  EXPECT_FALSE(node->NewCursorPosition.has_value());
}

TEST(UndoHistory, AMeasureSelectionBecomesEveryNoteOfTheMeasuresAfterTheEdit) {
  auto score = TaggedScore(3);
  UndoHistory history = HistoryOf(*score);
  score->ClearChanges();
  // Splits measure 2 in two, so that the expansion below can tell the edited measure from the old
  // one with its single note.
  score->AllStaves[0]->Measures[2] = score_test::MakeMeasure(
      TimeSignature(4, 4), {score_test::MakeNote(2.0f, score_test::C4), score_test::MakeRest(2.0f)});
  score->AllStaves[0]->Changes().AddMeasureChange(2, MeasureChangeType::Change);
  history.AddWithMeasureSelection(*score, score->CalculateMeasureChanges(), {{0, 2}}, GlobalNoteIndex(0, 2, 1, -1));
  auto node = std::dynamic_pointer_cast<MeasureChangesHistoryNode>(history.GetUndoNode());
  ASSERT_NE(node, nullptr);
  // Measure 0 gives its one note, and measure 2 gives index 0 and index 1, the rest included.
  // Before the edit measure 2 would have given only one entry.
  EXPECT_EQ(node->NewSelectedNoteIndexes,
            (UndoHistory::NoteIndexesPerStaff{{NoteIndex(0, 0, -1), NoteIndex(2, 0, -1), NoteIndex(2, 1, -1)}}));
  EXPECT_EQ(node->NewCursorPosition, GlobalNoteIndex(0, 2, 1, -1));
}

// Measures 0..7; the edit inserts two measures at 3 and 4 and changes the one now at 6.
TEST(UndoHistory, InsertionsShiftTheStoredPositionsAndTheReverseList) {
  auto score = TaggedScore(8);
  UndoHistory history = HistoryOf(*score);
  score->ClearChanges();
  auto& measures = score->AllStaves[0]->Measures;
  // The tags now read 0, 1, 2, 30, 40, 3, 4, 5, 6, 7, so the measure set at index 6 is the one
  // that was at 4.
  measures.insert(measures.begin() + 3, {Tagged(30), Tagged(40)});
  measures[6] = Tagged(60);
  for (auto change : {Add(3), Add(4), Change(6)}) {
    score->AllStaves[0]->Changes().AddMeasureChange(change.MeasureIndex, change.ChangeType);
  }
  history.Add(*score, score->CalculateMeasureChanges(), std::nullopt, std::nullopt);

  auto node = std::dynamic_pointer_cast<MeasureChangesHistoryNode>(history.GetUndoNode());
  ASSERT_NE(node, nullptr);
  // Positions are those in the score after the edit.
  EXPECT_EQ(node->MeasureChanges[0], (std::vector<MeasureChange>{Add(3), Add(4), Change(6)}));
  // Only the changed measure had an earlier form worth keeping, old measure 4; the inserted ones
  // had none. On the new side three are stored, the two insertions and the change.
  ASSERT_EQ(node->OriginalMeasures[0].size(), 1u);
  EXPECT_EQ(TagOf(*node->OriginalMeasures[0][0]), 4);
  ASSERT_EQ(node->NewMeasures[0].size(), 3u);
  EXPECT_EQ(TagOf(*node->NewMeasures[0][0]), 30);
  EXPECT_EQ(TagOf(*node->NewMeasures[0][2]), 60);
  // Add has already carried the edit over to the history's own score.
  EXPECT_EQ(history.Score(), *score);

  ASSERT_NE(history.Undo(*score), nullptr);
  // Undo works front to back: deleting at 3 moves the second insertion down to 3, so it is deleted
  // there too. By then the changed measure has slid from 6 to 4.
  EXPECT_EQ(node->ReversedMeasureChanges, (MeasureChangesHistoryNode::ChangesPerStaff{{Delete(3), Delete(3), Change(4)}}));
  EXPECT_EQ(Tags(*score->AllStaves[0]), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(history.Score(), *score);
  ASSERT_NE(history.Redo(*score), nullptr);
  EXPECT_EQ(Tags(*score->AllStaves[0]), (std::vector<int>{0, 1, 2, 30, 40, 3, 60, 5, 6, 7}));
}

// A B C; the edit deletes B and changes C into C'.
TEST(UndoHistory, ADeletionAndAChangeUndoAndRedo) {
  auto score = TaggedScore(3);
  const Score original(*score);
  UndoHistory history = HistoryOf(*score);
  score->ClearChanges();
  auto& measures = score->AllStaves[0]->Measures;
  // Tags go from 0, 1, 2 to 0, 2, and the next line turns that into 0, 5. Both changes are
  // recorded at index 1, since C has moved into the place B left.
  measures.erase(measures.begin() + 1);
  measures[1] = Tagged(5);
  score->AllStaves[0]->Changes().AddMeasureChange(1, MeasureChangeType::Delete);
  score->AllStaves[0]->Changes().AddMeasureChange(1, MeasureChangeType::Change);
  history.Add(*score, score->CalculateMeasureChanges(), std::nullopt, std::nullopt);
  const Score edited(*score);

  history.Undo(*score);
  EXPECT_EQ(*score, original);
  EXPECT_EQ(history.Score(), original);
  // After the undo the step lies ahead of the current position, so it is found as the redo node.
  auto node = std::dynamic_pointer_cast<MeasureChangesHistoryNode>(history.GetRedoNode());
  ASSERT_NE(node, nullptr);
  // B comes back at 1 first, which pushes the changed measure to 2 before it is restored.
  EXPECT_EQ(node->ReversedMeasureChanges, (MeasureChangesHistoryNode::ChangesPerStaff{{Add(1), Change(2)}}));
  history.Redo(*score);
  EXPECT_EQ(*score, edited);
  EXPECT_EQ(Tags(*score->AllStaves[0]), (std::vector<int>{0, 5}));
}

TEST(UndoHistory, StepsShareNoMeasureWithEitherScore) {
  auto score = TaggedScore(2);
  UndoHistory history = HistoryOf(*score);
  Edit(history, *score, 4);
  // Going back and forth makes the history itself put the measures into both scores, which is
  // where a shared object could slip in.
  history.Undo(*score);
  history.Redo(*score);
  const MeasurePtr live = score->AllStaves[0]->Measures[0];
  const MeasurePtr shadow = history.Score().AllStaves[0]->Measures[0];
  auto node = std::dynamic_pointer_cast<MeasureChangesHistoryNode>(history.GetUndoNode());
  EXPECT_NE(live, shadow);
  EXPECT_NE(live, node->NewMeasures[0][0]);
  EXPECT_NE(shadow, node->NewMeasures[0][0]);
  // Editing the live measure in place leaves the step and the shadow as they were.
  live->Notes[0]->Pitch = Pitch(5, 3, 0);
  // A shared measure would now read 5 * 7 + 3 = 38 instead of 4.
  EXPECT_EQ(TagOf(*node->NewMeasures[0][0]), 4);
  EXPECT_EQ(TagOf(*shadow), 4);
}

TEST(UndoHistory, ANewEditDropsTheFutureAndASavedPositionInIt) {
  // Three edits take the indexes 0 to 2 and two undos lead back to 0, so the next edit discards
  // steps 1 and 2 and becomes the new step 1. A save at 0 survives. One at 1 does not, although
  // the index is in use again, because it now stands for a different edit.
  struct Case {
    int savedAt;
    bool savedPositionKept;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    SCOPED_TRACE(c.savedAt);
    auto score = TaggedScore(2);
    UndoHistory history = HistoryOf(*score);
    for (int tag = 1; tag <= 3; ++tag) {
      Edit(history, *score, tag);
      if (history.CurrentIndex() == c.savedAt) history.SetLastSaveIndex(-1);
    }
    history.Undo(*score);
    history.Undo(*score);
    Edit(history, *score, 6);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Count(), 2);
    EXPECT_EQ(history.SavedIndex().has_value(), c.savedPositionKept);
    EXPECT_TRUE(history.HasUnsavedChanges());
    history.Undo(*score);
    // The undo returns to index 0, which counts as saved only in the case that saved there.
    EXPECT_EQ(history.HasUnsavedChanges(), !c.savedPositionKept);
  }
}

TEST(UndoHistory, TheSavedPositionFollowsUndoAndRedo) {
  auto score = TaggedScore(2);
  UndoHistory history = HistoryOf(*score);
  // A new history treats its starting point as saved.
  EXPECT_FALSE(history.HasUnsavedChanges());
  Edit(history, *score, 1);
  EXPECT_TRUE(history.HasUnsavedChanges());
  // Saving passes -1, yet the current position is what is kept.
  history.SetLastSaveIndex(-1);
  EXPECT_EQ(history.SavedIndex(), 0);
  EXPECT_FALSE(history.HasUnsavedChanges());
  history.Undo(*score);
  EXPECT_TRUE(history.HasUnsavedChanges());
  history.Redo(*score);
  EXPECT_FALSE(history.HasUnsavedChanges());
  // An edit outside the history (title, author, colour) leaves no saved position.
  history.SetLastSaveIndex(std::nullopt);
  EXPECT_TRUE(history.HasUnsavedChanges());
  history.Undo(*score);
  // With no saved position, not even the start counts as saved, unlike in a new history.
  EXPECT_TRUE(history.HasUnsavedChanges());
}

TEST(UndoHistory, DiscardingAFailedEditRestoresItsMeasuresOnEveryStaffAndAddsNoStep) {
  auto score = TaggedScore(4, 2);
  const Score original(*score);
  UndoHistory history = HistoryOf(*score);
  score->ClearChanges();
  ChangeMeasure(*score, 1, 5);
  auto& second = score->AllStaves[1]->Measures;
  // The second staff goes from 0, 1, 2, 3 to 0, 1, 6, 3, 6: one measure replaced through a
  // deletion and an addition, and one appended at index 4. Its length thus differs from the first
  // staff's until the discard.
  second.erase(second.begin() + 2);
  second.insert(second.begin() + 2, Tagged(6));
  second.push_back(Tagged(6));
  score->AllStaves[1]->Changes().AddMeasureChange(2, MeasureChangeType::Delete);
  score->AllStaves[1]->Changes().AddMeasureChange(2, MeasureChangeType::Add);
  score->AllStaves[1]->Changes().AddMeasureChange(4, MeasureChangeType::Add);

  // Add was never called, so the history's own score still has the measures from before the edit
  // to restore from.
  history.DiscardChanges(*score, score->CalculateMeasureChanges());
  EXPECT_EQ(*score, original);
  EXPECT_EQ(history.Count(), 0);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Score(), original);
}

TEST(UndoHistory, AChangeTypeOfNothingThrowsBeforeAnythingChanges) {
  auto score = TaggedScore(2);
  UndoHistory history = HistoryOf(*score);
  score->ClearChanges();
  // A valid change stands in front, so looking at the first entry alone would not be enough to
  // refuse the list.
  const UndoHistory::ChangesPerStaff changes{{Change(0), MeasureChange(1, MeasureChangeType::Nothing)}};
  try {
    history.Add(*score, changes, std::nullopt, std::nullopt);
    // Reached only if Add returns normally.
    FAIL() << "no exception";
  } catch (const UnknownEnumValueException& e) {
    EXPECT_STREQ(e.what(), "Unknown MeasureChangeType Nothing");
  }
  EXPECT_EQ(history.Count(), 0);
  EXPECT_EQ(history.Score(), *score);
}

TEST(UndoHistory, PartStepsUndoLastChangeFirstWithTheStoredNames) {
  auto score = TaggedScore(2);
  score->Parts.push_back(score_test::MakePart("Second", {score_test::MakeStaff(TimeSignature(4, 4), 2)}));
  // AllStaves is a flat list over the parts' staves and has to be rebuilt after Parts was altered
  // directly.
  score->UpdateAllStavesList();
  score->Parts[0]->Name = "First";
  const Score before(*score);
  UndoHistory history = HistoryOf(*score);

  // The braces are evaluated from left to right, so the part is renamed at index 1 and only then
  // moved to 0. Undo has to move it back first, or the old name would land on the other part.
  std::vector<PartOrStaffChange> changes{score->RenamePart(1, "Violin", std::string("Vl.")),
                                         score->ReorderPart(1, 0)};
  // The calls above have already altered the live score, so this form of Add needs only their
  // records to update its own.
  history.Add(changes);
  EXPECT_EQ(score->Parts[0]->Name, "Violin");
  EXPECT_EQ(history.Score().Parts[0]->Name, "Violin");
  EXPECT_EQ(*history.Score().Parts[1], *score->Parts[1]);

  history.Undo(*score);
  ASSERT_EQ(score->Parts.size(), 2u);
  EXPECT_EQ(score->Parts[0]->Name, "First");
  EXPECT_EQ(score->Parts[1]->Name, "Second");
  EXPECT_EQ(score->Parts[1]->AbbreviatedName, before.Parts[1]->AbbreviatedName);
  for (size_t p = 0; p < 2; ++p) EXPECT_EQ(*score->Parts[p], *before.Parts[p]);
  EXPECT_EQ(score->AllStaves.size(), 2u);
  // Compares pointers: after the undo the flat list must refer to the very staff the part holds,
  // not to an equal one.
  EXPECT_EQ(score->AllStaves[1], score->Parts[1]->Staves[0]);

  history.Redo(*score);
  EXPECT_EQ(score->Parts[0]->Name, "Violin");
  EXPECT_EQ(score->Parts[0]->AbbreviatedName, "Vl.");
}

TEST(UndoHistory, PartAndStaffAdditionsAndDeletionsRoundTrip) {
  auto score = TaggedScore(3);
  UndoHistory history = HistoryOf(*score);
  const Score before(*score);
  // The new part lands at index 1, behind the existing one, which is why the instrument change
  // addresses part 1.
  std::vector<PartOrStaffChange> changes{score->AddPart(PartInstrumentType::Violin, -1),
                                         score->AddStaff(StaffInfo{Clef(ClefType::Bass, 0), KeySignature()}, 0, -1),
                                         score->ChangeInstrument(1, PartInstrumentType::Flute)};
  // Removes the staff part 0 began with and leaves the one just added, so both parts end with one
  // staff.
  changes.push_back(score->DeleteStaff(0, 0));
  history.Add(changes);
  // Copies the parts, because the undo below alters the live ones.
  std::vector<PartPtr> after = Part::CopyParts(score->Parts);

  history.Undo(*score);
  ASSERT_EQ(score->Parts.size(), before.Parts.size());
  EXPECT_EQ(*score->Parts[0], *before.Parts[0]);
  EXPECT_EQ(score->AllStaves.size(), 1u);
  EXPECT_EQ(history.Score().Parts.size(), 1u);

  history.Redo(*score);
  ASSERT_EQ(score->Parts.size(), after.size());
  for (size_t p = 0; p < after.size(); ++p) EXPECT_EQ(*score->Parts[p], *after[p]);
  EXPECT_EQ(score->Parts[1]->Instrument, PartInstrumentType::Flute);
  EXPECT_EQ(score->AllStaves.size(), 2u);
}
