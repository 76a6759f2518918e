/*
 * Sorts a press on a note by pointer phase into a tap, a long press or a pitch drag. A drag runs
 * from StartDrag through DragFrame for every processed state to EndDrag, and BeginPitchDrag must
 * have reset its fields beforehand. stepDiff holds the total distance from the starting pitch;
 * each further change undoes the recorded step and transposes afresh by the new total. Undoing can
 * leave note objects pointing at replaced model notes, so their references are restored before
 * anything reads them again. Beam, selection and single note share this path and differ in the
 * index lists built for them.
 */
#include "editor/states/NoteStates.h"

#include <algorithm>
#include <set>

#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SoftHighlightController.h"
#include "framework/input/PointerInput.h"
#include "player/SheetPlayer.h"
#include "score/Score.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/BeamObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = StateController::State;

namespace {

// Without active settings the sheet counts as not rhythmic.
bool UseRhythmicSheet() { return ScoreSettings::Active && ScoreSettings::Active->UseRhythmicSheet(); }

}  // namespace

NoteObject* NoteStates::PressedNote() const {
  NoteObject* note = sheetActions.originalPointerHit.NoteObj.get();
  if (note == nullptr) return nullptr;
  if (UseRhythmicSheet() && note->IsNoteInChord()) {
    const GlobalNoteIndex& i = note->NoteIndex;
    // The lookup omits the index in the chord and so yields the chord object that holds the
    // member.
    return &sheetActions.scoreObject->GetNote(i.StaffIndexInScore, i.MeasureIndex, i.NoteIndexInMeasure);
  }
  return note;
}

// A chord has several pitches, but a drag needs one position and one pitch to measure from, so its
// first member stands for it. Other notes and chords without drawn members stand for themselves.
NoteObject& NoteStates::SourceOf(NoteObject& pressed) {
  if (pressed.IsChord() && !pressed.ChordNoteObjects.empty() && pressed.ChordNoteObjects.front()) {
    return *pressed.ChordNoteObjects.front();
  }
  return pressed;
}

State NoteStates::ProcessInput_PressingSheetNote(State thisState) {
  NoteObject* note = PressedNote();
  if (note == nullptr) return State::None;
  switch (PointerInput::Phase()) {
    case PointerPhase::Up: Tap(thisState, *note); return State::None;
    // A long press with the mouse has no effect here.
    case PointerPhase::Long:
      if (PointerInput::InputMode() == InputMode::Touch) LongPress(thisState, *note);
      return State::None;
    case PointerPhase::Down:
    case PointerPhase::Pressed: {
      const engine::Vector3 pointer = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld();
      // The squared distance is compared, so moveDistToDrag() has to be a squared length too: a
      // threshold of 0.04 is reached after moving 0.2.
      if ((pointer - sheetActions.originalPointerHit.WorldPosition).sqrMagnitude() >= sheetActions.moveDistToDrag()) {
        return StartDrag(*note);
      }
      return State::None;
    }
    default: return State::None;
  }
}

void NoteStates::Tap(State thisState, NoteObject& note) {
  SelectionsController& selections = *sheetActions.selections;
  selections.DeselectAllDecorators();
  const GlobalNoteIndex index = note.NoteIndex;
  switch (thisState) {
    case State::Select:
    case State::SelectMore:
      // In SelectMore a tap toggles: a selected note is taken out silently, another is added and
      // played. The cursor moves to the tapped note in both cases.
      if (thisState == State::SelectMore && selections.Selections->IsNoteSelected(index)) {
        selections.DeselectNote(index);
      } else {
        selections.SelectNote(index, thisState == State::Select);
        if (sheetActions.sheetPlayer && note.Note) sheetActions.sheetPlayer->PlayNote(*note.Note, index.StaffIndexInScore);
      }
      selections.ChangeCursorNoteIndex(index, index, std::nullopt, BehaviourOptions::None, SelectionRectOptions::ReportNotes,
                                       CursorOptions::None);
      break;
    case State::SelectRange:
    case State::SelectMoreRange: {
      const GlobalNoteIndex pivot = selections.GetSelectionPivotNoteIndex(std::nullopt);
      NoteIndex first = pivot.NoteIndexStruct();
      NoteIndex last = index.NoteIndexStruct();
      // The ends start as the pivot and the tapped note and are passed with the last selected
      // range for adjustment before they are used.
      SheetStaticMethods::UpdateSelectionRangeForSingleNotes(selections.GetLastSelectedRange(), first, last);
      selections.SelectSuperRange(GlobalNoteIndex(pivot.StaffIndexInScore, first), GlobalNoteIndex(index.StaffIndexInScore, last),
                                  thisState == State::SelectRange);
      // The pivot is kept, so the next range tap is again measured from the same note and not from
      // this one.
      selections.ChangeCursorNoteIndex(index, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                       SelectionRectOptions::ReportNotes, CursorOptions::None);
      break;
    }
    case State::Delete:
      // The highlight is switched off before the note under the mouse goes away.
      if (PointerInput::InputMode() == InputMode::Mouse) sheetActions.softHighlightController->DeactivateSoftHighlight();
      SheetStaticMethods::DeleteSingleNote(note, *sheetActions.scoreObject, selections);
      break;
    default: break;
  }
}

void NoteStates::LongPress(State thisState, NoteObject& note) {
  SelectionsController& selections = *sheetActions.selections;
  const GlobalNoteIndex index = note.NoteIndex;
  const GlobalNoteIndex pivot = selections.GetSelectionPivotNoteIndex(std::nullopt);
  NoteIndex first = pivot.NoteIndexStruct();
  NoteIndex last = index.NoteIndexStruct();
  SheetStaticMethods::UpdateSelectionRangeForSingleNotes(selections.GetLastSelectedRange(), first, last);
  // Within one staff the adjusted ends are used. Across staves the range runs from the pivot to
  // the pressed note as they are.
  if (pivot.StaffIndexInScore == index.StaffIndexInScore) {
    selections.SelectRange(GlobalNoteIndex(index.StaffIndexInScore, first), GlobalNoteIndex(index.StaffIndexInScore, last),
                           thisState == State::SelectRange);
  } else {
    selections.SelectSuperRange(pivot, index, false);
  }
  // The press has done its work once the range is selected, so the stored hit is marked as no
  // longer valid.
  sheetActions.originalPointerHit.IsValid = false;
  selections.ChangeCursorNoteIndex(index, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                   SelectionRectOptions::ReportNotes, CursorOptions::None);
}

void NoteStates::BeginPitchDrag() {
  isFirstPitchChangeInThisDrag = true;
  stepDiff = 0;
  // -1 stands for a history with neither undo nor redo, so any step recorded later lies above it.
  // If the drag begins at index 4, a step at 5 is its own and may be undone, while 4 may not.
  historyIndexAtDragStart_ = UndoSystem::CanUndo() || UndoSystem::CanRedo() ? UndoSystem::History().CurrentIndex() : -1;
}

State NoteStates::StartDrag(NoteObject& note) {
  PointerInput::SetCancelLongPress();
  sheetActions.softHighlightController->DeactivateSoftHighlight();
  sheetActions.figureLibraryActions->DeactivateFigureToInsert();
  // A rest has no pitch to move and the rhythmic sheet does not offer pitch drags. The press is
  // dropped, though the long press, highlight and Insert tool have been cancelled by then.
  if (UseRhythmicSheet() || note.IsRest()) {
    sheetActions.originalPointerHit.IsValid = false;
    return State::None;
  }
  // The offset keeps the grabbed spot under the pointer: a note at height 2.0 grabbed at 1.9 gives
  // 0.1, so a pointer at 2.4 puts it at 2.5.
  sheetActions.dragOffset = SourceOf(note).transform().position() - sheetActions.originalPointerHit.WorldPosition;
  // The colliders of the selected notes stay off during the drag; EndDrag must run to switch them
  // on again.
  SetCollidersOfSelectedNotesEnabled(false);
  BeginPitchDrag();
  sheetActions.DraggingPreviewSetEnabled(true);
  sheetActions.doProcessStateAgain = true;
  return State::DraggingSheetNote;
}

State NoteStates::ProcessState_DraggingSheetNote(State) {
  // This check guarantees the pressed note and measure that DragFrame dereferences. If either is
  // gone, the drag still finishes through EndDrag.
  if (PressedNote() == nullptr || !sheetActions.originalPointerHit.MeasureObj) return EndDrag();
  // Runs before the phase is looked at, so the pitch under the pointer at release is still
  // applied.
  DragFrame();
  switch (PointerInput::Phase()) {
    case PointerPhase::Up:
    case PointerPhase::None:
    case PointerPhase::Long: return EndDrag();
    default: return State::None;
  }
}

void NoteStates::DragFrame() {
  NoteObject& pressed = *PressedNote();
  NoteObject& source = SourceOf(pressed);
  MeasureObject& measure = *sheetActions.originalPointerHit.MeasureObj;
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  Score& score = *scoreObject.Score;
  const engine::Vector3 pointer = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld();
  auto& hover = sheetActions.tempHoverData;
  measure.CalculateHoverData_Note(pointer + sheetActions.dragOffset, scoreObject.SheetConfig, &source, true, &hover);
  sheetActions.DraggingPreviewSetPosition(source.transform().position(), pointer);
  // The source already carries the pitch of the previous change, so the difference below is an
  // increment and not the distance from the start.
  if (!source.Note || source.Note->Pitch == hover.Pitch) return;
  // Must be measured before the undo further down, which puts the source back to its starting
  // pitch.
  const int c = ClampStepDiffForDraggedNotes(source, hover.Pitch);
  if (c == 0) return;
  if (isFirstPitchChangeInThisDrag) {
    sheetActions.selections->DeselectAllDecorators();
    stepDiff = c;
    isFirstPitchChangeInThisDrag = false;
  } else {
    const std::vector<std::vector<int>> changed = UndoStepOfThisDrag();
    // Starting from C, a move to E gives c = 2 and a total of 2. Going back to D gives c = -1, so
    // the score returns to C and is transposed by the new total of 1.
    stepDiff += c;
    // Back at the start there is nothing to transpose, so the measures touched by the undone step
    // are redrawn from the restored score. The set merges the staves' lists and drops duplicates.
    if (stepDiff == 0) {
      std::set<int> measures;
      for (const auto& staff : changed) measures.insert(staff.begin(), staff.end());
      scoreObject.ReloadMeasurePitches(std::vector<int>(measures.begin(), measures.end()));
    }
  }
  // Tied notes are included, otherwise the two ends of a tie would end up on different pitches.
  NoteIndexesPerStaff notes = score.CalculateNoteIndexesIncludingTiedNoteIndexes(GenerateListOfSelectedNoteIndexesForTranspose());
  if (stepDiff != 0) {
    score.ClearChanges();
    score.Transpose(notes, stepDiff, false);
    // Transposing can change the order of notes in a chord, so the drawn members are matched up
    // before the result is processed.
    SortNotesInChords(notes);
  }
  SheetStaticMethods::ActOnTransposeResult(notes, scoreObject, *sheetActions.selections);
  // One note is enough to hear the change: the first listed one of the first staff that has any.
  for (size_t s = 0; s < notes.size(); ++s) {
    if (notes[s].empty()) continue;
    sheetActions.PlayNote(GlobalNoteIndex(static_cast<int>(s), notes[s].front()));
    break;
  }
}

std::vector<std::vector<int>> NoteStates::UndoStepOfThisDrag() {
  Score& score = *sheetActions.scoreObject->Score;
  // Read before the undo, while the change record still describes the step that is about to be
  // taken back.
  std::vector<std::vector<int>> changed = score.CalculateChangedMeasureIndexes();
  // A commit that recorded nothing left the history where it was: an earlier step is not the
  // drag's to undo.
  if (!UndoSystem::CanUndo() || UndoSystem::History().CurrentIndex() <= historyIndexAtDragStart_) return changed;
  UndoSystem::Undo(score);
  RestoreNoteReferencesInNoteObjects(changed);
  return changed;
}

State NoteStates::EndDrag() {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  Score& score = *scoreObject.Score;
  // A drag that never changed a pitch has nothing to settle and goes straight to the cleanup.
  if (!isFirstPitchChangeInThisDrag) {
    if (stepDiff != 0) {
      NoteIndexesPerStaff notes = GenerateListOfSelectedNoteIndexesForTranspose();
      // The selection is gathered again, with its tied notes, so the chord repair covers the same
      // set that was transposed.
      for (size_t s = 0; s < notes.size(); ++s) notes[s] = score.AllStaves[s]->CalculateNoteIndexesIncludingTiedNoteIndexes(notes[s]);
      SheetStaticMethods::FixNotesInChordsAfterTranspose(notes, scoreObject, *sheetActions.selections);
      if (MeasureObject* measure = sheetActions.originalPointerHit.MeasureObj.get()) {
        const auto changed = score.CalculateChangedMeasureIndexes();
        scoreObject.ReloadMeasurePitches(changed.at(static_cast<size_t>(measure->StaffIndexInScore)));
      }
      // A total of 0 means that the drag ended where it began. A step of its own still in the
      // history is undone, and its redo entry is deleted so that redo cannot bring back an
      // abandoned pitch.
      scoreObject.ProcessAllTiesAndSlurs();
    } else if (UndoSystem::CanUndo() && UndoSystem::History().CurrentIndex() > historyIndexAtDragStart_) {
      UndoStepOfThisDrag();
      UndoSystem::DeleteFuture();
    }
  }
  SetCollidersOfSelectedNotesEnabled(true);
  isFirstPitchChangeInThisDrag = true;
  sheetActions.StopDrag();
  return sheetActions.GetCurrentSelectionMode();
}

// Gives the steps from the note's present pitch to the wanted one, limited by the clef for the
// notes that move along. From total step 30 to 33 the result starts as 3. A missing pitch on
// either side gives 0, which the caller treats as no change.
int NoteStates::ClampStepDiffForDraggedNotes(NoteObject& noteObj, const std::optional<Pitch>& pitch) const {
  if (!pitch || !noteObj.Note || !noteObj.Note->Pitch) return 0;
  int d = pitch->ToTotalStep() - noteObj.Note->Pitch->ToTotalStep();
  const Score& score = *sheetActions.scoreObject->Score;
  const auto& hit = sheetActions.originalPointerHit;
  const int staff = noteObj.NoteIndex.StaffIndexInScore;
  // A pressed beam comes first, even if its notes are also selected;
  // GenerateListOfSelectedNoteIndexesForTranspose keeps the same order. The clamp and the
  // transposition have to cover the same notes.
  if (const auto* beam = dynamic_cast<const BeamObject*>(hit.ClickableSheetElement.get()); beam != nullptr && hit.MeasureObj) {
    std::vector<NoteIndex> group;
    for (int i = beam->Range.First; i <= beam->Range.Last; ++i) group.emplace_back(hit.MeasureObj->MeasureIndex, i, -1);
    SheetStaticMethods::ClampTransposeDiffBasedOnClef(score, staff, group, d, false);
    return d;
  }
  const ScoreSelections& selections = *sheetActions.selections->Selections;
  if (selections.IsNoteSelected(noteObj.NoteIndex)) {
    const auto& staves = selections.AllStavesSelections();
    // d is handed from staff to staff, so the tightest limit wins: if 5 steps are asked for and
    // one staff allows 3 and another 4, all move by 3.
    for (size_t s = 0; s < staves.size(); ++s) {
      if (!staves[s].AreAnyMeasuresSelected()) continue;
      const std::vector<NoteIndex> selected = staves[s].IterateSelectedNoteIndexes().ToList();
      SheetStaticMethods::ClampTransposeDiffBasedOnClef(score, static_cast<int>(s), selected, d, false);
    }
    return d;
  }
  const NoteObject* pressed = hit.NoteObj.get();
  // A single unselected note returns its difference without a further clamp. A chord needs one,
  // because d was measured from its first member and the others move too.
  if (pressed == nullptr || !pressed->IsChord()) return d;
  SheetStaticMethods::ClampTransposeDiffBasedOnClef(score, staff, {pressed->NoteIndex.NoteIndexStruct()}, d, false);
  return d;
}

// Builds one list per staff of the score, and staves without affected notes keep an empty list. It
// reads the current hit and selection, so it is called anew for each change.
NoteStates::NoteIndexesPerStaff NoteStates::GenerateListOfSelectedNoteIndexesForTranspose() const {
  const Score& score = *sheetActions.scoreObject->Score;
  NoteIndexesPerStaff notes(score.AllStaves.size());
  const auto& hit = sheetActions.originalPointerHit;
  MeasureObject* measure = hit.MeasureObj.get();
  if (measure == nullptr) return notes;
  const auto staff = static_cast<size_t>(measure->StaffIndexInScore);
  if (const auto* beam = dynamic_cast<const BeamObject*>(hit.ClickableSheetElement.get())) {
    for (int i = beam->Range.First; i <= beam->Range.Last; ++i) {
      if (const NoteObject* note = (*measure)[i]) notes[staff].push_back(note->NoteIndex.NoteIndexStruct());
    }
    return notes;
  }
  const NoteObject* pressed = PressedNote();
  if (pressed == nullptr) return notes;
  const ScoreSelections& selections = *sheetActions.selections->Selections;
  const NoteIndex pressedIndex = pressed->NoteIndex.NoteIndexStruct();
  // Dragging a note outside the selection moves that note alone and leaves the selected ones
  // untouched.
  if (!selections.IsNoteSelected(GlobalNoteIndex(static_cast<int>(staff), pressedIndex))) {
    notes[staff].push_back(pressedIndex);
    return notes;
  }
  const auto& staves = selections.AllStavesSelections();
  for (size_t s = 0; s < staves.size() && s < notes.size(); ++s) {
    const Staff& model = *score.AllStaves[s];
    for (const NoteIndex& index : staves[s].IterateSelectedNoteIndexesIncludingNotesInChords().ToList()) {
      // Stale indexes are skipped before the lookup, and rests because they have no pitch to
      // transpose.
      if (!model.IsNoteIndexValid(index) || model[index]->IsRest) continue;
      notes[s].push_back(index);
    }
  }
  return notes;
}

// Looks for chords whose drawn members no longer match the order of the model's notes and sorts
// each once. Entries of one chord must be adjacent in the list, since a run ends as soon as the
// measure or note index changes.
void NoteStates::SortNotesInChords(const NoteIndexesPerStaff& noteIndexes) const {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  const Score& score = *scoreObject.Score;
  for (size_t s = 0; s < noteIndexes.size(); ++s) {
    const auto& list = noteIndexes[s];
    if (list.empty() || !score.IsStaffVisible(static_cast<int>(s))) continue;
    const Staff& staff = *score.AllStaves[s];
    bool marked = false;
    for (size_t k = 0; k < list.size(); ++k) {
      const NoteIndex& entry = list[k];
      // With the entries (2,0,0), (2,0,1), (2,1,-1) the second closes the first chord's run,
      // because the next one has another note index.
      const bool lastOfRun = k + 1 == list.size() || list[k + 1].MeasureIndex != entry.MeasureIndex ||
                             list[k + 1].NoteIndexInMeasure != entry.NoteIndexInMeasure;
      if (entry.IndexInChord != -1) {
        NoteObject& chord = scoreObject.GetNote(static_cast<int>(s), entry.MeasureIndex, entry.NoteIndexInMeasure);
        const NotePtr& model = staff[NoteIndex(entry.MeasureIndex, entry.NoteIndexInMeasure, -1)];
        const auto i = static_cast<size_t>(entry.IndexInChord);
        // The comparison is between pointers: a member object holding a different note than the
        // model has at that place shows that the order changed.
        if (!marked && i < chord.ChordNoteObjects.size() && i < model->ChordNotes.size() && chord.ChordNoteObjects[i] &&
            chord.ChordNoteObjects[i]->Note != model->ChordNotes[i]) {
          marked = true;
        }
        if (lastOfRun && marked) chord.SortChord();
      }
      // Reset after every run, also for single notes, so that a mark cannot carry over to the next
      // chord.
      if (lastOfRun) marked = false;
    }
  }
}

// Points measures, notes and chord members back at the score's current model, from the outside in.
// Hidden staves are passed over, as are measure indexes that the score does not have after the
// undo.
void NoteStates::RestoreNoteReferencesInNoteObjects(const std::vector<std::vector<int>>& changedMeasuresPerStaff) const {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  const Score& score = *scoreObject.Score;
  for (size_t s = 0; s < changedMeasuresPerStaff.size() && s < score.AllStaves.size(); ++s) {
    if (!score.IsStaffVisible(static_cast<int>(s))) continue;
    const Staff& staff = *score.AllStaves[s];
    for (int m : changedMeasuresPerStaff[s]) {
      if (m < 0 || static_cast<size_t>(m) >= staff.Measures.size()) continue;
      MeasureObject& measure = scoreObject.GetMeasure(static_cast<int>(s), m);
      measure.Measure = staff.Measures[static_cast<size_t>(m)];
      const auto& models = measure.Measure->Notes;
      for (size_t i = 0; i < measure.NoteObjects.size() && i < models.size(); ++i) {
        NoteObject& note = *measure.NoteObjects[i];
        note.Note = models[i];
        if (!note.IsChord()) continue;
        // Members are paired with model notes by position below, so they have to be back in index
        // order first.
        note.SortChordAccordingToNoteIndexes();
        for (size_t j = 0; j < note.ChordNoteObjects.size() && j < models[i]->ChordNotes.size(); ++j) {
          note.ChordNoteObjects[j]->Note = models[i]->ChordNotes[j];
        }
      }
    }
  }
}

void NoteStates::SetCollidersOfSelectedNotesEnabled(bool enabled) const {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  const Score& score = *scoreObject.Score;
  if (!sheetActions.selections->Selections) return;
  const auto& staves = sheetActions.selections->Selections->AllStavesSelections();
  for (size_t s = 0; s < staves.size(); ++s) {
    if (!score.IsStaffVisible(static_cast<int>(s))) continue;
    // Chords that are not completely selected are left out of the walk; for the others the inner
    // loop reaches the individual note objects.
    for (const NoteIndex& index : staves[s].IterateSelectedNoteIndexesIgnoringIncompletelySelectedChords().ToList()) {
      NoteObject& note = scoreObject.GetNote(static_cast<int>(s), index);
      for (int k = 0; k < note.GetNoteObjectCount(); ++k) {
        NoteObject* one = note.GetNoteObject(k);
        if (one != nullptr && one->ColliderObj != nullptr) one->ColliderObj->set_enabled(enabled);
      }
    }
  }
}

}  // namespace melodeck
