/*
 * Steps the score back and forward through its history and brings the drawn sheet, selections,
 * cursor, zoom and player into line with it. Undo and Redo first change the score, then drop the
 * old selections, then branch on the kind of node. A measure step reloads its own measures and
 * restores the selection and cursor stored with the steps; any other step redraws the whole score
 * and starts again from the first visible note.
 */
#include <memory>

#include "editing/ClipboardManager.h"
#include "editing/UndoSystem.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "framework/input/InputContextComponent.h"
#include "player/SheetPlayer.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

// Must run before anything asks for the first visible staff, since PutCursorOnFirstNote does
// nothing when there is none.
void SheetActions::MakeFirstPartVisibleWhenNoneIs() {
  Score& score = *scoreObject->Score;
  // A score without parts has none to show.
  if (score.Parts.empty() || score.GetFirstVisibleStaffIndex() != -1) return;
  score.Parts.front()->IsVisible = true;
}

void SheetActions::PutCursorOnFirstNote() {
  const int staff = scoreObject->Score->GetFirstVisibleStaffIndex();
  if (staff < 0) return;
  selections->ChangeCursorNoteIndex(GlobalNoteIndex(staff, 0, 0, -1), std::nullopt, std::nullopt);
}

// Needed when the set of staves may have changed: the clipboard is sized by staff count and the
// selections object is built on the score. The old selections are cleared before their object is
// replaced.
void SheetActions::RenewSelectionsAndClipboard() {
  Score& score = *scoreObject->Score;
  ClipboardManager::SetSize(static_cast<int>(score.AllStaves.size()));
  selections->ClearSelections();
  selections->Selections = std::make_unique<ScoreSelections>(score);
}

void SheetActions::Undo() {
  if (!inputContext.alive() || !inputContext->IsBeingProcessed() || !UndoSystem::CanUndo()) return;
  StopMouseActions();
  Score& score = *scoreObject->Score;
  const UndoSystem::NodePtr node = UndoSystem::Undo(score);
  if (!node) return;
  MakeFirstPartVisibleWhenNoneIs();
  scoreObject->UpdateStaffObjectIndexLists();
  selections->DeselectAllNotes();
  selections->DeselectAllDecorators();
  // The cast gives null for a step that isn't one of measures, and that sends it to the full
  // redraw.
  if (auto* measureNode = dynamic_cast<MeasureChangesHistoryNode*>(node.get())) {
    // A fallback for a node without a stored cursor; a stored one overrides it below.
    PutCursorOnFirstNote();
    if (measureNode->ReversedMeasureChanges) scoreObject->ReloadMeasures(*measureNode->ReversedMeasureChanges);
    if (measureNode->OriginalSelectedNoteIndexes) selections->SelectNotes(*measureNode->OriginalSelectedNoteIndexes, false);
    if (measureNode->OriginalCursorPosition) {
      selections->ChangeCursorNoteIndex(*measureNode->OriginalCursorPosition, std::nullopt, std::nullopt, BehaviourOptions::None,
                                        SelectionRectOptions::ReportNotes, CursorOptions::None);
    }
  } else {
    // The drawn staves change with the parts: the sheet is redrawn before the cursor goes on it.
    scoreObject->ReloadScore(-1);
    sheetZoomAndDrag->UpdateZooms();
    RenewSelectionsAndClipboard();
    PutCursorOnFirstNote();
    sheetPlayer->SetupBasedOnScorePartsAndStaves();
  }
}

void SheetActions::Redo() {
  if (!inputContext.alive() || !inputContext->IsBeingProcessed() || !UndoSystem::CanRedo()) return;
  StopMouseActions();
  Score& score = *scoreObject->Score;
  const UndoSystem::NodePtr node = UndoSystem::Redo(score);
  if (!node) return;
  MakeFirstPartVisibleWhenNoneIs();
  scoreObject->UpdateStaffObjectIndexLists();
  selections->DeselectAllNotes();
  selections->DeselectAllDecorators();
  if (auto* measureNode = dynamic_cast<MeasureChangesHistoryNode*>(node.get())) {
    PutCursorOnFirstNote();
    scoreObject->ReloadMeasures(measureNode->MeasureChanges);
    // The selection the user had just before the following step, when that step is one of notes.
    std::optional<MeasureChangesHistoryNode::NoteIndexesPerStaff> selected = measureNode->NewSelectedNoteIndexes;
    std::optional<GlobalNoteIndex> cursor = measureNode->NewCursorPosition;
    // The score has already moved on, so this is the step after the one just redone. Its stored
    // values replace both defaults even when they are empty: if it holds no selection, nothing is
    // selected.
    if (auto* next = dynamic_cast<MeasureChangesHistoryNode*>(UndoSystem::GetRedoNode().get())) {
      selected = next->OriginalSelectedNoteIndexes;
      cursor = next->OriginalCursorPosition;
    }
    if (selected) selections->SelectNotes(*selected, false);
    if (cursor) {
      selections->ChangeCursorNoteIndex(*cursor, std::nullopt, std::nullopt, BehaviourOptions::None,
                                        SelectionRectOptions::ReportNotes, CursorOptions::None);
    }
  } else {
    // The same order as in Undo: redraw, zoom limits for the new staff count, fresh selections,
    // cursor, player.
    scoreObject->ReloadScore(-1);
    sheetZoomAndDrag->UpdateZooms();
    RenewSelectionsAndClipboard();
    PutCursorOnFirstNote();
    sheetPlayer->SetupBasedOnScorePartsAndStaves();
  }
}

// Records a step of parts or staves and then does the full refresh that Undo and Redo do for such
// steps. A new piece of state that depends on the staves needs refreshing in all three places.
void SheetActions::UpdateSystemsBasedOnPartOrStaffChanges(const std::vector<PartOrStaffChange>& changes) {
  Score& score = *scoreObject->Score;
  UndoSystem::Add(score, changes);
  scoreObject->ReloadScore(-1);
  RenewSelectionsAndClipboard();
  PutCursorOnFirstNote();
  sheetZoomAndDrag->UpdateZooms();
  sheetPlayer->SetupBasedOnScorePartsAndStaves();
}

}  // namespace melodeck
