/*
 * Drives the editor's central action object through a real scene and checks what its commands
 * leave behind. The history tests copy the score before and after an edit, then compare model,
 * selection and cursor after undo and redo. The others cover which press targets allow a drag or
 * zoom, which states are refused, when the magnifier shows, and how far a press may move. Many
 * calls are followed by idle frames so that the scene can catch up before it is inspected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "editing/UndoSystem.h"
#include "editing/contextmenu/ContextMenuActions.h"
#include "editor/Melodeck.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "engine/physics2d/Collider2D.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/ui/LensPreview.h"
#include "score/projects/ScoreConfigData.h"
#include "sheet/ClefObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;
using melodeck::GlobalNoteIndex;
using melodeck::NoteIndex;
using melodeck::Score;
using State = melodeck::SheetActionsUtils::State;
using HitType = melodeck::SheetActionsUtils::PointerHitType;

namespace {

using Selection = std::vector<std::vector<NoteIndex>>;

// Notes inside chords are listed too, so two selections that differ in a single chord member
// compare as different.
Selection SelectionOf(const EditorScene& editor) {
  return melodeck::ScoreSelectionsExtensions::ToListOfLists(
      editor.parts.selections->Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
}

// The outer list can hold an empty list for each staff, so each one has to be looked at; testing
// the outer list alone would not do.
bool NothingSelected(const EditorScene& editor) {
  for (const auto& staff : SelectionOf(editor)) {
    if (!staff.empty()) return false;
  }
  return true;
}

}  // namespace

// A popup command is one history step: undo gives back the score, the selection and the cursor
// of before, redo the edit.
TEST(SheetActionsTest, UndoAndRedoOfAPopupCommandRestoreTheViewOfEachSide) {
  EditorScene editor;
  editor.Click(editor.NoteOnScreen(0, 1, 1), 1);
  ASSERT_EQ(editor.State(), State::ContextMenuOpen);
  // Copies the score, because ScoreModel gives the live object that the delete is about to change.
  const auto before = std::make_shared<Score>(editor.ScoreModel());
  const Selection selectedBefore = SelectionOf(editor);
  const GlobalNoteIndex cursorBefore = editor.parts.selections->GetCursorNoteIndex();
  editor.Actions().contextMenuActions->DeleteNotes();
  editor.Idle();
  const auto after = std::make_shared<Score>(editor.ScoreModel());
  ASSERT_FALSE(*after == *before);
  ASSERT_TRUE(melodeck::UndoSystem::CanUndo());

  editor.Actions().Undo();
  editor.Idle();
  EXPECT_TRUE(editor.ScoreModel() == *before);
  EXPECT_EQ(SelectionOf(editor), selectedBefore);
  EXPECT_EQ(editor.parts.selections->GetCursorNoteIndex(), cursorBefore);
  // The history is empty after one undo, which shows that the whole command was stored as a single
  // step.
  EXPECT_FALSE(melodeck::UndoSystem::CanUndo());

  editor.Actions().Redo();
  editor.Idle();
  EXPECT_TRUE(editor.ScoreModel() == *after);
  EXPECT_FALSE(melodeck::UndoSystem::CanRedo());
  // Nothing left either way: nothing happens.
  editor.Actions().Redo();
  EXPECT_TRUE(editor.ScoreModel() == *after);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// Redo restores what the user had selected just before the step that follows.
TEST(SheetActionsTest, RedoRestoresTheSelectionFromBeforeTheFollowingStep) {
  EditorScene editor;
  auto& selections = *editor.parts.selections;
  selections.SelectNote(GlobalNoteIndex(0, 0, 0, -1), true);
  editor.Actions().contextMenuActions->DeleteNotes();
  // Moves both the selection and the cursor between the two deletions, so the view after the first
  // edit differs from the view just before the second.
  selections.SelectNote(GlobalNoteIndex(1, 1, 0, -1), true);
  selections.ChangeCursorNoteIndex(GlobalNoteIndex(1, 1, 0, -1), std::nullopt, std::nullopt);
  const Selection beforeSecond = SelectionOf(editor);
  editor.Actions().contextMenuActions->DeleteNotes();
  editor.Idle();
  // Two undos take back both deletions and the single redo brings back the first. The score then
  // stands between the edits, and the selection expected is the one made just before the second.
  editor.Actions().Undo();
  editor.Actions().Undo();
  editor.Idle();
  editor.Actions().Redo();
  editor.Idle();
  EXPECT_EQ(SelectionOf(editor), beforeSecond);
  EXPECT_EQ(selections.GetCursorNoteIndex(), GlobalNoteIndex(1, 1, 0, -1));
}

TEST(SheetActionsTest, UndoingAPartDeletionRedrawsWithNothingSelectedAndTheCursorAtTheStart) {
  EditorScene editor;
  Score& score = editor.ScoreModel();
  // Staff 2 is the last of three. Once the first part is deleted two staves remain and this index
  // no longer exists, so the selection cannot simply be carried over.
  editor.parts.selections->SelectNote(GlobalNoteIndex(2, 0, 0, -1), true);
  const auto before = std::make_shared<Score>(score);
  // The argument is evaluated first, so the part is already gone from the model when the redraw
  // and the history step are made.
  editor.Actions().UpdateSystemsBasedOnPartOrStaffChanges({score.DeletePart(0)});
  editor.Idle();
  EXPECT_EQ(score.AllStaves.size(), 2u);
  EXPECT_EQ(editor.parts.scoreObject->StaffObjects().size(), 2u);
  // Gives the undo a selection to clear; otherwise the check for an empty one would prove little.
  editor.parts.selections->SelectNote(GlobalNoteIndex(1, 0, 0, -1), true);
  editor.Actions().Undo();
  editor.Idle();
  EXPECT_TRUE(score == *before);
  EXPECT_EQ(score.Parts.size(), 3u);
  EXPECT_EQ(editor.parts.scoreObject->StaffObjects().size(), 3u);
  EXPECT_TRUE(NothingSelected(editor));
  EXPECT_EQ(editor.parts.selections->GetCursorNoteIndex(), GlobalNoteIndex(0, 0, 0, -1));
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

TEST(SheetActionsTest, AHistoryStepThatLeavesNoPartVisibleShowsTheFirstPart) {
  EditorScene editor;
  Score& score = editor.ScoreModel();
  score.Parts[1]->IsVisible = false;
  score.Parts[2]->IsVisible = false;
  editor.parts.scoreObject->ReloadScore(-1);
  editor.parts.melodeck->CreateScore(editor.parts.scoreObject->Score);
  // Takes away the one part still visible and leaves two hidden ones.
  editor.Actions().UpdateSystemsBasedOnPartOrStaffChanges({score.DeletePart(0)});
  editor.Idle();
  editor.Actions().Undo();
  editor.Idle();
  EXPECT_TRUE(score.Parts[0]->IsVisible);
  editor.Actions().Redo();
  editor.Idle();
  ASSERT_EQ(score.Parts.size(), 2u);
  // The part now at index 0 is the former second part, which was hidden above, so the step itself
  // must have made it visible.
  EXPECT_TRUE(score.Parts[0]->IsVisible);
  EXPECT_EQ(score.GetFirstVisibleStaffIndex(), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// The empty score of the scene start has no parts: a history step on it, the cursor, the hit
// test, the popup and the view work without staves.
TEST(SheetActionsTest, AScoreWithoutPartsWorks) {
  EditorScene::Options options;
  options.testScore = false;
  EditorScene editor(options);
  Score& score = editor.ScoreModel();
  ASSERT_TRUE(score.Parts.empty());
  // Even an empty list of changes makes a history step, which gives the undo and redo below
  // something to run on without any part.
  editor.Actions().UpdateSystemsBasedOnPartOrStaffChanges({});
  editor.Idle();
  ASSERT_TRUE(melodeck::UndoSystem::CanUndo());
  editor.Actions().Undo();
  editor.Idle();
  editor.Actions().Redo();
  editor.Idle();
  EXPECT_TRUE(score.Parts.empty());
  editor.MoveMouse({640, 300});
  editor.Click({640, 400});
  editor.Click({640, 400}, 1);
  editor.Tap(engine::KeyCode::Escape);
  editor.Scroll(-0.5f);
  editor.Idle(3);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
}

TEST(SheetActionsTest, UndoWaitsForTheFocus) {
  EditorScene editor;
  editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 0, -1), true);
  editor.Actions().contextMenuActions->DeleteNotes();
  // Copied after the delete. A step is waiting in the history, so the undo below has work to do
  // and is held back by the open dialog.
  const auto edited = std::make_shared<Score>(editor.ScoreModel());
  melodeck::ConfirmationDialog::Create("?");
  editor.Idle(30);
  editor.Actions().Undo();
  EXPECT_TRUE(editor.ScoreModel() == *edited);
}

// Dragging the sheet is allowed from empty paper, measures and the title; double-click zoom
// only from empty paper and never in Insert.
TEST(SheetActionsTest, PressTargetsForPanAndDoubleClickZoom) {
  EditorScene editor;
  melodeck::SheetActions& actions = editor.Actions();
  struct Case {
    bool valid;
    HitType type;
    bool drag;
    bool doubleClick;
  };
  // The first and fifth cases differ just in validity: a note blocks both gestures when the hit is
  // valid, while an invalid hit allows both whatever its kind, as empty paper does.
  for (const Case& c : {Case{false, HitType::SheetNote, true, true}, Case{true, HitType::SheetNothing, true, true},
                        Case{true, HitType::SheetMeasure, true, false}, Case{true, HitType::ScoreInformation, true, false},
                        Case{true, HitType::SheetNote, false, false}, Case{true, HitType::SheetClef, false, false}}) {
    SCOPED_TRACE(melodeck::EnumName(c.type) + (c.valid ? " valid" : " invalid"));
    actions.originalPointerHit.IsValid = c.valid;
    actions.originalPointerHit.PointerHitType = c.type;
    EXPECT_EQ(actions.IsPointerHittingAValidSheetDragTarget(), c.drag);
    EXPECT_EQ(actions.IsPointerHittingAValidSheetDoubleClickZoomTarget(), c.doubleClick);
  }
  // An invalid hit allowed the zoom in the first case of the table, so the refusal below comes
  // from Insert mode alone.
  actions.originalPointerHit.IsValid = false;
  editor.parts.toolbar->SelectMenuNoteByIndex(0);
  actions.ModeToggle(State::Insert);
  editor.Idle();
  EXPECT_FALSE(actions.IsPointerHittingAValidSheetDoubleClickZoomTarget());
}

TEST(SheetActionsTest, StatesWithoutABranchAreRefused) {
  EditorScene editor;
  melodeck::SheetActions& actions = editor.Actions();
  // Covers two named states that have no branch and a number outside the enum; all three must
  // throw.
  for (State s : {State::None, State::PressingMenuNote, static_cast<State>(40)}) {
    try {
      (void)actions.ProcessState(s);
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
      // Searching backwards from position 0 can match just at the start, so this tests the prefix
      // and leaves the rest of the message open.
      EXPECT_EQ(std::string(e.what()).rfind("Unknown State ", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(actions.SetCursorAndUnderlay(State::None), std::invalid_argument);
  EXPECT_THROW(actions.SetCursorAndUnderlay(static_cast<State>(17)), std::invalid_argument);
}

TEST(SheetActionsTest, TheMagnifierShowsOnlyForTouch) {
  EditorScene editor;
  editor.MoveMouse({300, 300});
  // The same request is made twice. With the mouse as the latest input it has no effect; after a
  // touch it turns the preview camera on.
  editor.Actions().DraggingPreviewSetEnabled(true);
  EXPECT_FALSE(editor.parts.magnifier->previewCamera->enabled());
  engine::Touch finger;
  finger.position = {300, 300};
  editor.Touch({finger});
  editor.Actions().DraggingPreviewSetEnabled(true);
  EXPECT_TRUE(editor.parts.magnifier->previewCamera->enabled());
  editor.Actions().DraggingPreviewSetEnabled(false);
  EXPECT_FALSE(editor.parts.magnifier->previewCamera->enabled());
}

// The drag thresholds follow the drawn score's scale; the figure library's scroll view keeps its own.
TEST(SheetActionsTest, ThresholdsScaleWithTheScoreObject) {
  testing_support::EngineFixture fixture;
  auto* score = engine::GameObject::Create("Score");
  score->transform().set_localScale({1, 2, 1});
  auto* object = engine::GameObject::Create("Sheet Actions");
  // Kept inactive until its references are set, so that its start-up code runs with the score and
  // the selections in place.
  object->SetActive(false);
  auto* actions = object->AddComponent<melodeck::SheetActions>();
  actions->scoreObject = score->AddComponent<melodeck::ScoreObject>();
  actions->selections = engine::GameObject::Create("Selections")->AddComponent<melodeck::SelectionsController>();
  object->SetActive(true);
  fixture.Step();
  EXPECT_FLOAT_EQ(actions->moveDistToDrag(), 100);
  EXPECT_FLOAT_EQ(actions->distToCheckIfValidDragMenuNote(), 400);
  EXPECT_FLOAT_EQ(actions->figuresLibraryMinDragDistance, 100);
}

// A press on a tap-only target, a clef, stays pending while it moves less than the drag distance
// and is dropped once it moves that far, so its release does nothing.
TEST(SheetActionsTest, APressOnAClefIsDroppedOnceItMovesAsFarAsADrag) {
  // One movement just short of the limit and one just beyond it.
  for (const float fraction : {0.8f, 1.2f}) {
    SCOPED_TRACE(fraction);
    EditorScene editor;
    const melodeck::ClefObject* clef = editor.parts.scoreObject->GetMeasure(1, 0).Clef;
    ASSERT_NE(clef, nullptr);
    const engine::Vector3 at = clef->GetComponent<engine::Collider2D>()->bounds().center;
    editor.MoveMouse(editor.ScreenOf(at));
    editor.MouseDown(0);
    ASSERT_TRUE(editor.Actions().originalPointerHit.IsValid);
    ASSERT_EQ(editor.Actions().originalPointerHit.PointerHitType, HitType::SheetClef);
    // The distance moved is counted from this stored world position, so the target point is built
    // from it and not from the clef's centre.
    const engine::Vector3 pressed = editor.Actions().originalPointerHit.WorldPosition;
    // The threshold is a squared distance, hence the root. With 0.8 the squared movement is 0.64
    // of the limit and the press stays; with 1.2 it is 1.44 times the limit and the press is
    // dropped.
    const float distance = std::sqrt(editor.Actions().moveDistToDrag()) * fraction;
    editor.MoveMouse(editor.ScreenOf(pressed + engine::Vector3(distance, 0, 0)));
    EXPECT_EQ(editor.Actions().originalPointerHit.IsValid, fraction < 1);
    editor.MouseUp(0);
    // Invalid after the release in both runs: the short movement ends with the button, the long
    // one had already been dropped.
    EXPECT_FALSE(editor.Actions().originalPointerHit.IsValid);
    EXPECT_EQ(editor.State(), State::Select);
  }
}
