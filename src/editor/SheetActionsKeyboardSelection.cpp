/*
 * Moves the sheet's cursor and selection from the keyboard and changes the pitch of the selected
 * notes. A cursor key becomes a target index in MoveCursorByKey, which only computes; its callers
 * apply the result to the SelectionsController in a way that depends on the current state. A held
 * key is kept going by a repeating action that runs KeyboardCommandForSelection. The pitch edits
 * clear the score's change list, change the score, repair the chords, refresh the sheet and then
 * sound a note, in that order.
 */
#include <algorithm>

#include "editing/CleanupType.h"
#include "editing/SheetStaticMethods.h"
#include "editor/FigureLibraryActions.h"
#include "editor/SheetActions.h"
#include "editor/SheetActionsKeyboard.h"
#include "engine/input/EngineService.h"
#include "framework/settings/UserSettings.h"
#include "score/ClefTypeExtensions.h"
#include "score/Score.h"
#include "score/changes/NoteTooShortException.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/NoteObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/StaffObject.h"
#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using engine::EngineService;
using engine::KeyCode;
using State = SheetActionsUtils::State;

namespace {

constexpr SelectionRectOptions kKeyboardRect = SelectionRectOptions::ReportNotes | SelectionRectOptions::UsedKeyboard;

// The step of the first letter key that went down, A to H in order; -1 for none.
int StepOfLetterDown() {
  struct Letter {
    KeyCode key;
    int step;
  };
  // With these names H gives step 6, the same as B. Otherwise, also when no settings are active, H
  // gives -1, which callers read as no letter at all.
  const bool germanNames = UserSettings::Active && UserSettings::Active->NoteNames() == NoteNames::CDEFGAH;
  const Letter letters[] = {{KeyCode::A, 5}, {KeyCode::B, 6}, {KeyCode::C, 0}, {KeyCode::D, 1},
                            {KeyCode::E, 2}, {KeyCode::F, 3}, {KeyCode::G, 4}, {KeyCode::H, germanNames ? 6 : -1}};
  // Table order decides when two letters go down in the same frame: A and C together give 5, the
  // step of A.
  for (const Letter& letter : letters) {
    if (EngineService::GetKeyDown(letter.key)) return letter.step;
  }
  return -1;
}

}  // namespace

// Works on its own copy of the cursor and returns it, so selections and score stay untouched. A
// cursor outside the score comes back where it was, with only its chord index reset.
GlobalNoteIndex SheetActionsKeyboard::MoveCursorByKey(GlobalNoteIndex cursor, KeyCode key) const {
  cursor.IndexInChord = -1;
  const Score& score = *sheetActions_.scoreObject->Score;
  if (cursor.StaffIndexInScore < 0 || cursor.StaffIndexInScore >= static_cast<int>(score.AllStaves.size())) return cursor;
  const Staff& staff = *score.AllStaves[static_cast<size_t>(cursor.StaffIndexInScore)];
  const int measures = static_cast<int>(staff.Measures.size());
  if (measures == 0 || cursor.MeasureIndex < 0 || cursor.MeasureIndex >= measures) return cursor;
  auto count = [&staff](int measure) { return staff[measure]->Count(); };
  auto lineOf = [this, &cursor](int measure) {
    return sheetActions_.scoreObject->GetMeasure(cursor.StaffIndexInScore, measure).IndexOfMeasureLine;
  };
  auto place = [&cursor](int measure, int note) {
    cursor.MeasureIndex = measure;
    // An empty measure has a count of 0, so a jump to its last note asks for -1; the lower bound
    // turns that into 0.
    cursor.NoteIndexInMeasure = std::max(note, 0);
  };
  const int m = cursor.MeasureIndex;
  switch (key) {
    case KeyCode::RightArrow:
      // Steps over the bar line at the end of a measure. On the last note of the last measure
      // neither branch applies and the cursor stays.
      if (cursor.NoteIndexInMeasure + 1 < count(m)) place(m, cursor.NoteIndexInMeasure + 1);
      else if (m + 1 < measures) place(m + 1, 0);
      break;
    case KeyCode::LeftArrow:
      if (cursor.NoteIndexInMeasure > 0) place(m, cursor.NoteIndexInMeasure - 1);
      else if (m > 0) place(m - 1, count(m - 1) - 1);
      break;
    case KeyCode::Home: place(0, 0); break;
    case KeyCode::End: place(measures - 1, count(measures - 1) - 1); break;
    // Goes to the first note of the line, or of the line above when already there. With measures 0
    // to 3 on one line and 4 to 7 on the next, a cursor in measure 6 goes to measure 4, and the
    // next press takes it to measure 0.
    case KeyCode::PageUp: {
      int first = m;
      while (first > 0 && lineOf(first - 1) == lineOf(m)) --first;
      if (first == m && cursor.NoteIndexInMeasure == 0 && first > 0) {
        const int above = lineOf(first - 1);
        first = first - 1;
        while (first > 0 && lineOf(first - 1) == above) --first;
      }
      place(first, 0);
      break;
    }
    // The mirror of PageUp: to the last note of the line, then to the last note of the line below.
    // With the same two lines, a cursor in measure 1 goes to the end of measure 3, then to the end
    // of measure 7.
    case KeyCode::PageDown: {
      int last = m;
      while (last + 1 < measures && lineOf(last + 1) == lineOf(m)) ++last;
      if (last == m && cursor.NoteIndexInMeasure == count(m) - 1 && last + 1 < measures) {
        const int below = lineOf(last + 1);
        last = last + 1;
        while (last + 1 < measures && lineOf(last + 1) == below) ++last;
      }
      place(last, count(last) - 1);
      break;
    }
    default: break;
  }
  return cursor;
}

// Runs for each repeat of a held cursor key. The state is read anew each time, so a change of
// state while the key is held alters what the next repeat does.
void SheetActionsKeyboard::KeyboardCommandForSelection(KeyCode key) {
  SelectionsController& selections = *sheetActions_.selections;
  const State state = sheetActions_.currentState();
  switch (state) {
    case State::Select:
    case State::Delete:
    case State::Insert: {
      const GlobalNoteIndex moved = MoveCursorByKey(selections.GetCursorNoteIndex(), key);
      selections.SelectNote(moved, true);
      selections.ChangeCursorNoteIndex(moved, moved, std::nullopt, BehaviourOptions::None, kKeyboardRect, CursorOptions::None);
      sheetActions_.PlayNote(moved);
      break;
    }
    case State::SelectRange:
    case State::SelectMoreRange: {
      const GlobalNoteIndex moved = MoveCursorByKey(selections.GetCursorNoteIndex(), key);
      // The range is rebuilt from the pivot to the new cursor on each step, so the previous one is
      // dropped first. KeepPivot below leaves the pivot in place for the next step; without it the
      // range would lose its fixed end.
      selections.ResetLastSelectedRange();
      const GlobalNoteIndex pivot = selections.GetSelectionPivotNoteIndex();
      selections.SelectSuperRange(pivot, moved, state == State::SelectRange);
      selections.ChangeCursorNoteIndex(moved, std::nullopt, std::nullopt, BehaviourOptions::KeepPivot, kKeyboardRect, CursorOptions::None);
      break;
    }
    // Moves the cursor without selecting the note under it; Ctrl and Space then toggle that note
    // through ToggleCursorNoteSelection.
    case State::SelectMore: {
      const GlobalNoteIndex moved = MoveCursorByKey(selections.GetCursorNoteIndex(), key);
      selections.ChangeCursorNoteIndex(moved, std::nullopt, std::nullopt, BehaviourOptions::None, kKeyboardRect | SelectionRectOptions::Force,
                                       CursorOptions::ForceVisible);
      break;
    }
    default: break;
  }
}

void SheetActionsKeyboard::SelectionKeyboardShortcuts() {
  if (!EngineService::anyKeyDown() || EngineService::GetKey(KeyCode::LeftAlt)) return;
  SelectionsController& selections = *sheetActions_.selections;
  if (!selections.Selections || !sheetActions_.scoreObject->Score) return;
  // One movement key is handled per frame, the first in the array's order: with both side arrows
  // pressed together, RightArrow wins.
  for (KeyCode key : SIDEWAYS_MOVEMENT_KEYS) {
    if (!EngineService::GetKeyDown(key)) continue;
    const bool anythingSelected = IsAnythingSelected();
    // With nothing selected the first step is made here, from the cursor's place, and the action
    // below starts delayed so that one press doesn't move twice. With a selection the action makes
    // the first step itself.
    if (!anythingSelected) {
      selections.DeselectAllDecorators();
      const GlobalNoteIndex moved = MoveCursorByKey(selections.GetCursorNoteIndex(), key);
      const State state = sheetActions_.currentState();
      if (state == State::SelectRange || state == State::SelectMoreRange) {
        selections.SelectRange(selections.GetSelectionPivotNoteIndex(), moved, false);
        selections.ChangeCursorNoteIndex(moved, std::nullopt, std::nullopt, BehaviourOptions::KeepPivot,
                                         kKeyboardRect | SelectionRectOptions::Force, CursorOptions::ForceVisible);
      } else if (state == State::SelectMore) {
        selections.ChangeCursorNoteIndex(moved, std::nullopt, std::nullopt, BehaviourOptions::None,
                                         kKeyboardRect | SelectionRectOptions::Force, CursorOptions::ForceVisible);
      } else {
        selections.SelectNote(moved, false);
        selections.ChangeCursorNoteIndex(moved, moved, std::nullopt, BehaviourOptions::None,
                                         kKeyboardRect | SelectionRectOptions::Force, CursorOptions::ForceVisible);
      }
    }
    StopRepeatingAction();
    // The lambdas outlive this loop, so they hold the key by value. The action is owned by
    // repeatingShortcut, which the second lambda empties; the third tells whether the key is still
    // held.
    SetRepeatingAction(std::make_unique<RepeatingAction>(
        sheetActions_, [this, key] { KeyboardCommandForSelection(key); }, [this] { repeatingShortcut.reset(); },
        [key] { return EngineService::GetKey(key); }, anythingSelected ? FirstAction::Immediate : FirstAction::Delayed));
    return;
  }
  if (EngineService::GetKeyDown(KeyCode::Space) && CtrlHeld()) ToggleCursorNoteSelection();
}

void SheetActionsKeyboard::ToggleCursorNoteSelection() {
  SelectionsController& selections = *sheetActions_.selections;
  const GlobalNoteIndex cursor = selections.GetCursorNoteIndex();
  if (selections.Selections->IsNoteSelected(cursor)) {
    selections.DeselectNote(cursor);
    return;
  }
  selections.SelectNote(cursor, false);
  selections.ChangeCursorNoteIndex(cursor, cursor, std::nullopt, BehaviourOptions::None, kKeyboardRect, CursorOptions::None);
}

// Transposes the selection by diatonic steps, all of it or nothing: the first pass only checks
// limits and returns before any note has changed.
void SheetActionsKeyboard::MoveStep(int amount) {
  if (!IsAnythingSelected()) return;
  ScoreObject& scoreObject = *sheetActions_.scoreObject;
  Score& score = *scoreObject.Score;
  NoteIndexesPerStaff notes = SelectedNotesWithChordMembersAndTies();
  bool anyPitched = false;
  for (size_t s = 0; s < notes.size() && s < score.AllStaves.size(); ++s) {
    const Staff& staff = *score.AllStaves[s];
    for (const NoteIndex& index : notes[s]) {
      if (!staff.IsNoteIndexValid(index)) continue;
      const Note& note = *staff[index];
      if (note.IsRest) continue;
      anyPitched = true;
      const Clef& clef = staff[index.MeasureIndex]->Clef;
      // A total step counts seven per octave, so notes and clef compare as plain numbers. With
      // octave 4 and tone 6 the middle is 7 * 4 + 6 = 34.
      const int middle = 7 * clef.OctaveOfMiddleNote() + ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType);
      for (int k = 0; k < note.GetNoteCount(); ++k) {
        const Note& member = note.GetNote(k);
        if (!member.Pitch) continue;
        const int difference = member.Pitch->ToTotalStep() - middle;
        // Tested on the position before the move and only in the direction of travel. With a
        // middle of 34, a member at 54 blocks a move up, while a move down is still allowed, so a
        // note at the limit can come back.
        if ((amount > 0 && difference >= kMaxStepsFromMiddle) || (amount < 0 && difference <= -kMaxStepsFromMiddle)) return;
      }
    }
  }
  // A selection of rests alone has nothing to transpose, so the change list is left as it is.
  if (!anyPitched) return;
  score.ClearChanges();
  score.Transpose(notes, amount, false);
  SheetStaticMethods::FixNotesInChordsAfterTranspose(notes, scoreObject, *sheetActions_.selections);
  SheetStaticMethods::ActOnTransposeResult(notes, scoreObject, *sheetActions_.selections);
  // Sounds one note only, the first valid one that isn't a rest, going through the staves from the
  // top of the list. The pass comes after the edit, so it is the new pitch that is heard.
  for (size_t s = 0; s < notes.size() && s < score.AllStaves.size(); ++s) {
    const Staff& staff = *score.AllStaves[s];
    for (const NoteIndex& index : notes[s]) {
      if (!staff.IsNoteIndexValid(index) || staff[index]->IsRest) continue;
      sheetActions_.PlayNote(GlobalNoteIndex(static_cast<int>(s), index));
      return;
    }
  }
}

// Returns true when the key has been dealt with, also when the figure didn't fit and the score was
// reverted. False means that no note group is chosen and the caller should set the pitch instead.
bool SheetActionsKeyboard::ReplaceWithFigureAtStep(const GlobalNoteIndex& note, int step, bool isAboveMiddleNote) {
  const FigureLibraryActions* figures = sheetActions_.figureLibraryActions.get();
  const auto* group = figures != nullptr ? dynamic_cast<const DraggableMenuNoteGroup*>(figures->FigureToInsert()) : nullptr;
  if (group == nullptr) return false;
  std::vector<NotePtr> notes;
  for (const auto& noteObject : group->NoteObjects) {
    // The figure keeps its own notes: the score gets copies, so later edits there can't change the
    // figure in the library.
    if (noteObject && noteObject->Note) notes.push_back(Note::Copy(*noteObject->Note));
  }
  ScoreObject& scoreObject = *sheetActions_.scoreObject;
  Score& score = *scoreObject.Score;
  score.ClearChanges();
  try {
    score.ReplaceNoteWithNotesAtPitchStep(note.StaffIndexInScore, note.NoteIndexStruct(), notes, step, isAboveMiddleNote);
  } catch (const NoteTooShortException& e) {
    SheetStaticMethods::RevertAfterNoteTooShort(scoreObject, e);
    return true;
  }
  // The indexes to refresh come from the score's change list, which is why it was cleared just
  // before the replacement.
  SheetStaticMethods::FinishReplaceAt(scoreObject, *sheetActions_.selections, score.CalculateLegacyChangedNoteIndexes(), false);
  return true;
}

// Sets the selected notes to the step of a letter key, or replaces a single one with the chosen
// figure. A single whole note also passes the selection on to its successor, so a melody can be
// typed letter by letter.
void SheetActionsKeyboard::ChangePitchFromKeyboardShortcuts() {
  if (!EngineService::anyKeyDown() || CtrlHeld() || !IsAnythingSelected()) return;
  const int step = StepOfLetterDown();
  if (step < 0) return;
  ScoreObject& scoreObject = *sheetActions_.scoreObject;
  Score& score = *scoreObject.Score;
  SelectionsController& selections = *sheetActions_.selections;
  const NoteIndexesPerStaff notes = SelectedNotesWithChordMembersAndTies();
  std::optional<GlobalNoteIndex> first;
  size_t entries = 0;
  for (size_t s = 0; s < notes.size(); ++s) {
    if (!first && !notes[s].empty()) first = GlobalNoteIndex(static_cast<int>(s), notes[s].front());
    entries += notes[s].size();
  }
  if (!first) return;
  const bool isAboveMiddleNote = ShiftHeld();
  if (entries == 1 && ReplaceWithFigureAtStep(*first, step, isAboveMiddleNote)) return;
  std::optional<GlobalNoteIndex> next;
  // The successor is looked up before the edit. At the end of the staff the iteration may stay on
  // the same base note; then next remains empty and the selection doesn't advance.
  if (entries == 1 && first->IndexInChord == -1) {
    const Staff& staff = *score.AllStaves[static_cast<size_t>(first->StaffIndexInScore)];
    const NoteIndex after = staff.IterateNoteIndex(first->NoteIndexStruct(), 1);
    if (!after.IsSameBaseNote(first->NoteIndexStruct())) next = GlobalNoteIndex(first->StaffIndexInScore, after);
  }
  score.ClearChanges();
  bool changed = false;
  for (size_t s = 0; s < notes.size() && s < score.AllStaves.size(); ++s) {
    if (notes[s].empty()) continue;
    // The call stands left of the || on purpose: the other way round, a change in the first staff
    // would short-circuit and leave the later staves unedited.
    changed = score.AllStaves[s]->ChangePitchToStep(notes[s], step, isAboveMiddleNote) || changed;
  }
  if (changed) {
    NoteIndexesPerStaff selection = notes;
    SheetStaticMethods::FixNotesInChordsAfterTranspose(selection, scoreObject, selections);
    // The chords had to be repaired with the edited notes; only then is the list swapped for the
    // successor, which Cleanup is to reselect.
    if (next) {
      selection.assign(score.AllStaves.size(), {});
      selection[static_cast<size_t>(next->StaffIndexInScore)].push_back(next->NoteIndexStruct());
    }
    SheetStaticMethods::Cleanup(scoreObject, selections, CleanupType::Reselect | CleanupType::Reload, &selection,
                                selections.GetCursorNoteIndex());
  }
  // Outside the check for a change, so typing the letter a note already has still moves on.
  if (next) {
    selections.SelectNote(*next, true);
    selections.ChangeCursorNoteIndex(*next, *next, std::nullopt, BehaviourOptions::None, SelectionRectOptions::ReportNotes,
                                     CursorOptions::None);
  }
  // Plays the edited note, not the successor now selected, and with chord index -1 rather than a
  // single member.
  GlobalNoteIndex whole = *first;
  whole.IndexInChord = -1;
  sheetActions_.PlayNote(whole);
}

}  // namespace melodeck
