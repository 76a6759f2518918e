/*
 * Follows edits of a score through SheetStaticMethods up to their result: one undo step, a redrawn
 * sheet and a restored selection. Most of the tests clear the score's change lists, edit the model
 * by hand and call Cleanup, which works from the changes registered since. The last two go through
 * ActOnTransposeResult and ReplaceWithTuplet instead. Results are read from the undo system, the
 * selection and the drawn note objects, so model and sheet are checked against each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "editing/support/EditingScores.h"
#include "editing/support/EditorFixture.h"
#include "score/Pitch.h"
#include "sheet/MeasureObject.h"
#include "sheet/StaffObject.h"

using namespace melodeck;
using editing_test::EditorFixture;
using editing_test::QuarterScore;
using NoteIndexes = SheetStaticMethods::NoteIndexesPerStaff;

namespace {

// Drops the selection, redraws in full and selects again; what to select is passed to Cleanup as
// note indexes or as measures.
constexpr CleanupType k21 = CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select;

// Null when the top undo node is of another kind, so callers assert on it before reading the step.
std::shared_ptr<MeasureChangesHistoryNode> LastStep() {
  return std::dynamic_pointer_cast<MeasureChangesHistoryNode>(UndoSystem::GetUndoNode());
}

}  // namespace

TEST(CommitRoad, AnEditThatChangedNothingRecordsNothingButStillRunsTheSelectionSteps) {
  EditorFixture editor(QuarterScore(3));
  editor.selections->SelectNotes({{NoteIndex(0, 1, -1)}}, true);
  // With the change lists emptied and no edit made after it, Cleanup finds nothing to record.
  editor.score->ClearChanges();
  bool ranAfterReload = false;
  const NoteIndexes select{{NoteIndex(1, 2, -1)}};
  SheetStaticMethods::Cleanup(editor.Sheet(), *editor.selections, k21, &select, std::nullopt, nullptr,
                              [&] { ranAfterReload = true; });
  EXPECT_EQ(editor.Steps(), 0);
  EXPECT_TRUE(ranAfterReload);
  // The selection moves from note 1 of measure 0 to note 2 of measure 1, although no step was
  // recorded.
  EXPECT_EQ(editor.Selection(), select);
}

TEST(CommitRoad, TheSelectionIsRestoredByIndexAfterTheEdit) {
  EditorFixture editor(QuarterScore(3));
  editor.selections->SelectNotes({{NoteIndex(1, 1, -1), NoteIndex(1, 2, -1)}}, true);
  const NoteIndexes before = editor.Selection();
  editor.score->ClearChanges();
  // The edit moves notes: the half note replaces two quarters, so index 2 is a later note now.
  editor.score->AllStaves[0]->Measures[1]->ReplaceAt(0, {score_test::MakeNote(2.0f, score_test::G4)});
  // Names measure 1 as changed, which is what Cleanup goes by when it records the step and
  // redraws.
  editor.score->AllStaves[0]->Changes().AddMeasureChange(1, MeasureChangeType::Change);
  SheetStaticMethods::Cleanup(editor.Sheet(), *editor.selections, k21, &before, GlobalNoteIndex(0, 1, 2, -1));
  EXPECT_EQ(editor.Steps(), 1);
  // The measure now holds a half and two quarters, so the restored indexes 1 and 2 mean the
  // quarters that stood at 2 and 3 before the edit.
  EXPECT_EQ(editor.Selection(), before);
  auto step = LastStep();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->OriginalSelectedNoteIndexes, before);
  EXPECT_EQ(step->NewCursorPosition, GlobalNoteIndex(0, 1, 2, -1));
  // The drawn measure follows the model.
  EXPECT_EQ(editor.Sheet().GetMeasure(0, 1).NoteObjects.size(), 3u);
}

TEST(CommitRoad, AMeasureSelectionBecomesTheStepsNotesAndIsSelected) {
  EditorFixture editor(QuarterScore(3, 2));
  editor.score->ClearChanges();
  editor.score->AddMeasures({1}, 1, false);
  const SheetStaticMethods::MeasureIndexesPerStaff measures{{2}, {2}};
  // No note indexes are passed, only measure 2 of both staves; Cleanup has to turn them into note
  // indexes for the undo step.
  SheetStaticMethods::Cleanup(editor.Sheet(), *editor.selections, k21, nullptr, std::nullopt, &measures);
  auto step = LastStep();
  ASSERT_NE(step, nullptr);
  const int count = editor.score->AllStaves[0]->Measures[2]->Count();
  ASSERT_TRUE(step->NewSelectedNoteIndexes.has_value());
  // The count comes from staff 0 and is compared with staff 1, which works because the added
  // measure is alike on both staves.
  EXPECT_EQ(static_cast<int>((*step->NewSelectedNoteIndexes)[1].size()), count);
  EXPECT_EQ((*step->NewSelectedNoteIndexes)[1].front(), NoteIndex(2, 0, -1));
  EXPECT_TRUE(editor.selections->Selections->StaffAt(0).IsMeasureSelected(2));
  EXPECT_TRUE(editor.selections->Selections->StaffAt(1).IsMeasureSelected(2));
  // Without a cursor the step keeps none for after the edit, but always the one before.
  EXPECT_FALSE(step->NewCursorPosition.has_value());
  // The cursor from before the edit is kept for undo even though the call passed none.
  EXPECT_TRUE(step->OriginalCursorPosition.has_value());
}

TEST(CommitRoad, WithBothRedrawFlagsOnlyTheFullRedrawRuns) {
  EditorFixture editor(QuarterScore(2));
  editor.score->ClearChanges();
  // Two eighths take the place of the first quarter, so the measure goes from four notes to 2 + 3
  // = 5.
  editor.score->AllStaves[0]->Measures[0]->ReplaceAt(0, {score_test::MakeNote(0.5f, score_test::E4),
                                                         score_test::MakeNote(0.5f, score_test::F4)});
  editor.score->AllStaves[0]->Changes().AddMeasureChange(0, MeasureChangeType::Change);
  SheetStaticMethods::Cleanup(editor.Sheet(), *editor.selections, CleanupType::Reload | CleanupType::ReloadPitches,
                              nullptr, std::nullopt);
  // A pitch redraw keeps the old note objects; the full one lays out the measure's five notes.
  EXPECT_EQ(editor.Sheet().GetMeasure(0, 0).NoteObjects.size(), 5u);
}

// The transposed notes lie in measure 0 of staff 0 and measure 2 of staff 1; both must be
// redrawn with their new pitches.
TEST(CommitRoad, APitchRedrawCoversTheChangedMeasuresOfEveryStaff) {
  EditorFixture editor(QuarterScore(3, 2));
  const NoteIndexes transposed{{NoteIndex(0, 1, -1)}, {NoteIndex(2, 3, -1)}};
  // The heights are kept as plain numbers and the notes are looked up afresh after the redraw, so
  // the comparison does not depend on which note objects survive it.
  const float y0 = editor.Note(0, 0, 1).transform().localPosition().y;
  const float y1 = editor.Note(1, 2, 3).transform().localPosition().y;
  editor.score->ClearChanges();
  editor.score->Transpose(transposed, 2, false);
  SheetStaticMethods::ActOnTransposeResult(transposed, editor.Sheet(), *editor.selections);
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_GT(editor.Note(0, 0, 1).transform().localPosition().y, y0);
  EXPECT_GT(editor.Note(1, 2, 3).transform().localPosition().y, y1);
}

TEST(CommitRoad, ANoteTooShortOnTheSecondStaffPutsBackTheFirstStaffToo) {
  auto score = QuarterScore(2, 2);
  // A sixty-fourth note cannot be made into a triplet.
  score->AllStaves[1]->Measures[0]->ReplaceAt(0, {score_test::MakeNote(0.0625f, score_test::C4)});
  // The short note is put in before the fixture is built, so the captured state already contains
  // it and Matches compares against the right score.
  EditorFixture editor(score);
  const EditorFixture::State before = editor.Capture();
  // The quarter on staff 0 could become a triplet by itself. The failure on staff 1 must take that
  // back too, so the call either changes every staff or none.
  const bool changed = SheetStaticMethods::ReplaceWithTuplet({{NoteIndex(0, 0, -1)}, {NoteIndex(0, 0, -1)}},
                                                             TupletType::Triplet, *editor.selections, editor.Sheet());
  EXPECT_FALSE(changed);
  EXPECT_EQ(editor.Steps(), 0);
  EXPECT_TRUE(editor.Matches(before));
  // The drawn notes are bound to the restored model notes.
  EXPECT_EQ(editor.Note(0, 0, 0).Note, editor.score->AllStaves[0]->At(0, 0));
  // The user is told once for the whole call, not once for each staff.
  ASSERT_EQ(editor.Messages().size(), 1u);
  EXPECT_EQ(editor.notifications->Queue().front()->Type, NotificationType::Error);
}
