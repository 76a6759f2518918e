/*
 * Turns selection requests into changes of the selection model and the cursor, then brings the
 * drawn score into line with them. Operations on notes and measures clear the old selection if
 * asked, change the model and end in VisuallySelectNotes, which rebuilds the bars from the model.
 * That redraw switches measure highlights on but not off, so each deselecting path switches them
 * off itself, guided by the model's change logs or by the selected measures read beforehand. The
 * selecting and deselecting methods use Selections directly, so a score has to be installed before
 * they are called.
 */
#include "sheet/selections/SelectionsController.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/Events.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/StaffObject.h"
#include "sheet/selections/CursorPositionChangedEvent.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionRanges.h"
#include "sheet/selections/SelectionRectBounds.h"
#include "sheet/selections/SelectionTemplates.h"
#include "sheet/selections/SelectionsException.h"

namespace melodeck {

// Read through scoreObject at each call, so a replaced score is seen at once. The scene reference
// and its score must both be set.
Score& SelectionsController::ScoreModel() const { return *scoreObject->Score; }

// The cursor state decides from the options whether there is a new cursor place, and an empty
// result leaves the cursor object alone. The rectangle is reported either way, and after the move,
// so that the event carries the new position. UsedKeyboard and Force only qualify a report:
// without ReportNotes or ReportMeasures they have no effect.
void SelectionsController::ChangeCursorNoteIndex(const std::optional<GlobalNoteIndex>& cursorIndex,
                                                 const std::optional<GlobalNoteIndex>& selectionPivot,
                                                 const std::optional<NoteRange>& selectedRange,
                                                 BehaviourOptions behaviourOptions,
                                                 SelectionRectOptions selectionRectOptions,
                                                 CursorOptions cursorOptions) {
  const std::optional<GlobalNoteIndex> cursor =
      cursor_.Change(ScoreModel(), cursorIndex, selectionPivot, selectedRange, behaviourOptions);
  if (cursor) {
    SetCursorNoteIndex(*cursor, HasFlag(cursorOptions, CursorOptions::DontMove),
                       HasFlag(cursorOptions, CursorOptions::ForceVisible));
  }
  if (HasFlag(selectionRectOptions, SelectionRectOptions::ReportNotes) ||
      HasFlag(selectionRectOptions, SelectionRectOptions::ReportMeasures)) {
    ReportSelectionRect(HasFlag(selectionRectOptions, SelectionRectOptions::UsedKeyboard),
                        HasFlag(selectionRectOptions, SelectionRectOptions::ReportMeasures),
                        HasFlag(selectionRectOptions, SelectionRectOptions::Force));
  }
}

void SelectionsController::SetCursorNoteIndex(const GlobalNoteIndex& value, bool dontMoveCursor, bool doForceVisible) {
  // The index is stored before anything can return or throw, so with dontMoveCursor the logical
  // cursor still changes while the drawn one stays where it was.
  cursor_.SetCursor(value);
  if (dontMoveCursor) return;
  // Without force the cursor shows only while something is selected, and a missing selection model
  // counts as nothing selected.
  const bool visible = doForceVisible || (Selections && Selections->NumOfSelectedMeasures() > 0);
  selectionCursor_->gameObject().SetActive(visible);

  // These are filled in as the lookups succeed, so the error text shows how far placement got.
  // Both empty means the staff lookup failed; a measure count without a note count means the
  // measure lookup failed.
  std::string measureCount;
  std::string noteCount;
  try {
    const StaffObject& staff = scoreObject->GetStaff(value.StaffIndexInScore);
    measureCount = std::to_string(staff.MeasureObjects.size());
    MeasureObject& measure = scoreObject->GetMeasure(value.StaffIndexInScore, value.MeasureIndex);
    noteCount = std::to_string(measure.NoteObjects.size());
    const NoteObject& note =
        scoreObject->GetNote(value.StaffIndexInScore, NoteIndex(value.MeasureIndex, value.NoteIndexInMeasure, -1));
    // The height comes from the measure rather than the note, so the cursor does not jump up and
    // down with the pitch.
    selectionCursor_->set_position({note.transform().position().x, measure.transform().position().y, 0.0f});
  } catch (const std::exception&) {
    // Nesting keeps the original exception reachable inside the one that names the index.
    std::throw_with_nested(CursorPlacementException(fmt::format("[note index: ({0}), nMeasures: {1}, nNotesInMeasure: {2}]\n",
                                                                value.ToString(), measureCount, noteCount)));
  }
}

// Merges the bounds of the note bars and, on request, of the measure highlights that are switched
// on now. It reads what is drawn, not the model, so it has to run after the redraw. Unless forced,
// an empty selection raises no event.
void SelectionsController::ReportSelectionRect(bool usedKeyboard, bool reportForMeasures, bool forceReport) {
  if (!forceReport && (!Selections || Selections->NumOfSelectedMeasures() == 0)) return;
  SelectionRectBounds bounds;
  if (reportForMeasures) {
    for (const auto& staff : scoreObject->StaffObjects()) {
      for (const auto& measure : staff->MeasureObjects) {
        if (measure && measure->Highlight && measure->Highlight->enabled()) bounds.Widen(measure->Highlight->bounds());
      }
    }
  }
  for (const SpriteRef& bar : noteHighlights_) {
    if (bar) bounds.Widen(bar->bounds());
  }
  // A box of zero size at the cursor's position stands in when the cursor has no sprite renderer.
  engine::Bounds cursorBox(selectionCursor_->position(), engine::Vector3::zero());
  if (auto* renderer = selectionCursor_->GetComponent<engine::SpriteRenderer>()) cursorBox = renderer->bounds();
  Events::Raise(CursorPositionChangedEvent{selectionCursor_, bounds.ToRect(cursorBox), usedKeyboard});
}

// Moves the logical cursor and the pivot to the first note of the first visible staff. Selected
// notes, highlights and the drawn cursor stay as they are, because cursor_ is set directly and not
// through SetCursorNoteIndex.
void SelectionsController::ClearMouseAndKeyboardSelections() {
  if (!Selections) return;
  const int firstVisible = ScoreModel().GetFirstVisibleStaffIndex();
  const GlobalNoteIndex start = scoreObject->GetNote(firstVisible, NoteIndex(0, 0, -1)).NoteIndex;
  cursor_.SetCursor(start);
  cursor_.SetPivot(start);
}

// Steps through the visible staves only: with staves 0, 2 and 3 visible and the cursor on 2, up
// leads to 0 and down to 3. At the outermost staff, or when the cursor's staff is not visible,
// nothing moves or is deselected and only the redraw runs.
void SelectionsController::MoveCursorAndSelectionsBetweenStaves(bool movingUp, bool deselectOthers, bool needToSelect) {
  const Score& score = ScoreModel();
  const std::vector<int> visible = SelectionRanges::VisibleStaffIndexes(score);
  const GlobalNoteIndex cursor = cursor_.Cursor();
  auto at = std::find(visible.begin(), visible.end(), cursor.StaffIndexInScore);
  const bool atEdge = visible.empty() || at == visible.end() ||
                      (movingUp ? at == visible.begin() : std::next(at) == visible.end());
  if (!atEdge) {
    // Clearing happens here once, so SelectSuperRange below is told not to clear again. It also
    // hides the cursor, which ForceVisible brings back.
    if (deselectOthers) DeselectAllNotes();
    const int targetStaff = movingUp ? *std::prev(at) : *std::next(at);
    const Staff& cursorStaff = *score.AllStaves.at(static_cast<size_t>(cursor.StaffIndexInScore));
    // The note index cannot be carried over, because the same measure may hold a different number
    // of notes on the other staff. The time within the measure can, and it picks the target note.
    const float time = cursorStaff[cursor.MeasureIndex]->CalculateTimeOfNoteAt(cursor.NoteIndexInMeasure);
    const Measure& targetMeasure = *(*score.AllStaves.at(static_cast<size_t>(targetStaff)))[cursor.MeasureIndex];
    const GlobalNoteIndex target(targetStaff, cursor.MeasureIndex, SelectionRanges::NoteSoundingAt(targetMeasure, time), -1);
    // Selecting comes before the cursor change, so the range starts from the pivot as it stood and
    // the reported rectangle already includes the new bars.
    if (needToSelect) SelectSuperRange(cursor_.Pivot(), target, false);
    ChangeCursorNoteIndex(target, std::nullopt, std::nullopt,
                          deselectOthers ? BehaviourOptions::KeepPivotAndRange : BehaviourOptions::None,
                          SelectionRectOptions::ReportNotes | SelectionRectOptions::UsedKeyboard | SelectionRectOptions::Force,
                          CursorOptions::ForceVisible);
  }
  VisuallySelectNotes();
}

void SelectionsController::SelectNote(const GlobalNoteIndex& noteIndex, bool deselectOthers) {
  if (deselectOthers) DeselectAllNotes();
  Selections->SelectNote(ScoreModel(), noteIndex);
  VisuallySelectNotes();
}

// The outer position is the staff's index in the score, so a hidden staff still needs its entry,
// even though its notes are skipped.
void SelectionsController::SelectNotes(const std::vector<std::vector<NoteIndex>>& noteIndexesPerStaff,
                                       bool deselectOthers) {
  if (deselectOthers) DeselectAllNotes();
  const Score& score = ScoreModel();
  for (size_t s = 0; s < noteIndexesPerStaff.size(); ++s) {
    if (!score.IsStaffVisible(static_cast<int>(s))) continue;
    for (const NoteIndex& index : noteIndexesPerStaff[s]) {
      Selections->SelectNote(score, GlobalNoteIndex(static_cast<int>(s), index));
    }
  }
  VisuallySelectNotes();
}

// Replaces any chord member index with -1, so a chord is taken whole even if the range began or
// ended on one of its members. Only the model changes here; the caller redraws.
void SelectionsController::SelectWholeNotesOnStaff(int staffIndexInScore, const std::vector<NoteIndex>& noteIndexes) {
  StaffSelections& selections = Selections->StaffAt(staffIndexInScore);
  const Staff& staff = *ScoreModel().AllStaves.at(static_cast<size_t>(staffIndexInScore));
  for (const NoteIndex& index : noteIndexes) selections.SelectNote(staff, NoteIndex(index.MeasureIndex, index.NoteIndexInMeasure, -1));
}

// The notes between the two ends are read from the first index's staff and marked on the second's,
// so both indexes need to lie on one staff. SelectSuperRange handles ranges across staves.
void SelectionsController::SelectRange(const GlobalNoteIndex& lastSelectedNoteIndex,
                                       const GlobalNoteIndex& selectedNoteIndex, bool deselectOthers) {
  if (deselectOthers) DeselectAllNotes();
  const Score& score = ScoreModel();
  const Staff& staff = *score.AllStaves.at(static_cast<size_t>(lastSelectedNoteIndex.StaffIndexInScore));
  SelectWholeNotesOnStaff(selectedNoteIndex.StaffIndexInScore,
                          SelectionRanges::NotesBetween(staff, lastSelectedNoteIndex.NoteIndexStruct(),
                                                        selectedNoteIndex.NoteIndexStruct()));
  VisuallySelectNotes();
}

void SelectionsController::SelectSuperRange(const GlobalNoteIndex& lastSelectedNoteIndex,
                                            const GlobalNoteIndex& selectedNoteIndex, bool deselectOthers) {
  if (deselectOthers) DeselectAllNotes();
  // Copied after the optional clearing, so the range builds on what is still selected, and before
  // the loop below starts to change the model.
  const auto snapshot = ScoreSelectionsExtensions::ToListOfLists(Selections->IterateSelectedNoteIndexes());
  const auto notes = SelectionRanges::SuperRangeNotes(ScoreModel(), snapshot, lastSelectedNoteIndex, selectedNoteIndex);
  for (size_t s = 0; s < notes.size(); ++s) {
    if (!notes[s].empty()) SelectWholeNotesOnStaff(static_cast<int>(s), notes[s]);
  }
  VisuallySelectNotes();
}

// Removes the notes one at a time, since each removal returns its own log of the measures it
// emptied. The staff of the first index is used for the whole range.
void SelectionsController::DeselectRange(const GlobalNoteIndex& lastSelectedNoteIndex,
                                         const GlobalNoteIndex& selectedNoteIndex) {
  const Score& score = ScoreModel();
  const int s = lastSelectedNoteIndex.StaffIndexInScore;
  const Staff& staff = *score.AllStaves.at(static_cast<size_t>(s));
  for (const NoteIndex& index :
       SelectionRanges::NotesBetween(staff, lastSelectedNoteIndex.NoteIndexStruct(), selectedNoteIndex.NoteIndexStruct())) {
    DeselectMeasuresOfNoteLogs(Selections->DeselectNote(score, GlobalNoteIndex(s, index)), true);
  }
  VisuallySelectNotes();
}

void SelectionsController::DeselectNote(const GlobalNoteIndex& noteIndex) {
  DeselectMeasuresOfNoteLogs(Selections->DeselectNote(ScoreModel(), noteIndex), false);
  VisuallySelectNotes();
}

void SelectionsController::DeselectMeasuresOfNoteLogs(const std::vector<std::vector<NoteSelectionsChangeInStaff>>& logs,
                                                      bool finishFlash) {
  for (size_t s = 0; s < logs.size(); ++s) {
    for (const NoteSelectionsChangeInStaff& record : logs[s]) {
      // A measure that still has selected notes keeps its highlight; only the removal that empties
      // it switches the highlight off.
      if (record.Result != NoteSelectionChangeResult::NoteAndMeasureDeselected) continue;
      // The flash drives the enabled state of the same measure sprites, so it is ended before the
      // highlight is switched off.
      if (finishFlash) measureTemporaryHighlightSequence_.Finish();
      SetMeasureHighlight(static_cast<int>(s), record.NoteIndex.MeasureIndex, false);
    }
  }
}

void SelectionsController::SetMeasureHighlight(int staffIndexInScore, int measureIndex, bool isOn) {
  MeasureObject& measure = scoreObject->GetMeasure(staffIndexInScore, measureIndex);
  if (isOn) {
    VisuallySelectMeasure(measure);
  } else {
    VisuallyDeselectMeasure(measure);
  }
}

// A measure without a highlight sprite is passed over, here and when deselecting.
void SelectionsController::VisuallySelectMeasure(MeasureObject& measureObj) {
  if (measureObj.Highlight) measureObj.Highlight->set_enabled(true);
}

void SelectionsController::VisuallyDeselectMeasure(MeasureObject& measureObj) {
  if (measureObj.Highlight) measureObj.Highlight->set_enabled(false);
}

// Selects measure by measure on the visible staves, after dropping the decorators too. Hidden
// staves stay out of the selection.
void SelectionsController::SelectAllNotes() {
  DeselectAllNotes();
  DeselectAllDecorators();
  const Score& score = ScoreModel();
  const int staffCount = static_cast<int>(score.AllStaves.size());
  for (int s = 0; s < staffCount; ++s) {
    if (!score.IsStaffVisible(s)) continue;
    const Staff& staff = *score.AllStaves[static_cast<size_t>(s)];
    const int measureCount = static_cast<int>(staff.Measures.size());
    for (int m = 0; m < measureCount; ++m) {
      Selections->StaffAt(s).SelectMeasure(staff, m);
      SetMeasureHighlight(s, m, true);
    }
  }
  VisuallySelectNotes();
}

void SelectionsController::DeselectAllNotes() {
  // Copied before the model is emptied, because afterwards nothing tells which highlights are lit.
  // Each index is then switched off on every drawn staff, and indexes a staff does not have are
  // skipped.
  const std::vector<int> measures = Selections->IterateSelectedMeasureIndexes().ToList();
  for (const auto& staff : scoreObject->StaffObjects()) {
    for (int m : measures) {
      if (m >= 0 && static_cast<size_t>(m) < staff->MeasureObjects.size() && staff->MeasureObjects[static_cast<size_t>(m)]) {
        VisuallyDeselectMeasure(*staff->MeasureObjects[static_cast<size_t>(m)]);
      }
    }
  }
  Selections->DeselectAll();
  // Flashing bars are held by their flash slot and not by noteHighlights_, so the loops below
  // would not reach them.
  FinishFlashes();
  // No redraw follows in this method, so the marks go back with Add rather than with
  // AddWithoutDeactivating, which relies on a later DeactivateUnusedObjects.
  for (auto& [note, highlight] : notesOnChords_) generalHighlightPool_->Add(highlight);
  notesOnChords_.clear();
  for (const SpriteRef& bar : noteHighlights_) noteHighlightPool_->Add(bar);
  noteHighlights_.clear();
  // A caller that clears and then wants the cursor on screen has to show it again.
  if (selectionCursor_) selectionCursor_->gameObject().SetActive(false);
}

void SelectionsController::FinishFlashes() {
  measureTemporaryHighlightSequence_.Finish();
  noteTemporaryHighlightSequence_.Finish();
}

// No highlight is lit here: the redraw does that for the measures the model reports as selected.
void SelectionsController::SelectMeasure(const MeasureObject& measureObj, bool deselectOthers) {
  if (deselectOthers) DeselectAllNotes();
  Selections->SelectMeasure(ScoreModel(), measureObj.StaffIndexInScore, measureObj.MeasureIndex);
  VisuallySelectNotes();
}

// Adds to the present selection without clearing it. The outer position is the staff index, and
// hidden staves are skipped.
void SelectionsController::SelectMeasures(const std::vector<std::vector<int>>& measureIndexesPerStaff) {
  const Score& score = ScoreModel();
  for (size_t s = 0; s < measureIndexesPerStaff.size(); ++s) {
    const int staffIndex = static_cast<int>(s);
    if (!score.IsStaffVisible(staffIndex)) continue;
    const Staff& staff = *score.AllStaves.at(s);
    for (int m : measureIndexesPerStaff[s]) {
      Selections->StaffAt(staffIndex).SelectMeasure(staff, m);
      SetMeasureHighlight(staffIndex, m, true);
    }
  }
  VisuallySelectNotes();
}

void SelectionsController::DeselectMeasure(const MeasureObject& measureObj) {
  // Ended first, so that the flash no longer controls the sprites switched off below.
  measureTemporaryHighlightSequence_.Finish();
  const Score& score = ScoreModel();
  const auto logs = Selections->DeselectMeasure(score, measureObj.StaffIndexInScore, measureObj.MeasureIndex);
  for (size_t s = 0; s < logs.size(); ++s) {
    for (const MeasureSelectionsChangeInStaff& record : logs[s]) {
      // One request can change several staves, so the logs decide which highlights go off, not the
      // measure that was passed in.
      if (record.Result == MeasureSelectionChangeResult::MeasureDeselected) {
        SetMeasureHighlight(static_cast<int>(s), record.MeasureIndex, false);
      }
    }
  }
  VisuallySelectNotes();
}

// Can be called before a score is installed, when it does nothing.
void SelectionsController::ClearSelections() {
  if (!Selections) return;
  DeselectAllNotes();
  DeselectAllDecorators();
}

// Stops at the first unselected note. An empty list gives true, and the pointers must not be null.
bool SelectionsController::AreNotesSelected(const std::vector<NoteObject*>& noteObjects) const {
  for (const NoteObject* note : noteObjects) {
    if (!Selections->StaffAt(note->NoteIndex.StaffIndexInScore).IsNoteSelected(note->NoteIndex.NoteIndexStruct())) {
      return false;
    }
  }
  return true;
}

}  // namespace melodeck
