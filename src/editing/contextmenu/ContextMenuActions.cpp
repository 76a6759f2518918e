/*
 * Carries out the clipboard, delete and select-all commands and holds the steps they share with
 * the dialog commands. An edit checks the selection, takes what it needs from it, calls BeginEdit,
 * changes the score and passes the result to Commit, which cleans up the sheet and moves the
 * cursor. The selection has to be read before the score changes, because its indexes refer to the
 * old measures and notes. Pastes and note deletions then read the changed indexes back from the
 * score, so that the result can be selected.
 */
#include "editing/contextmenu/ContextMenuActions.h"

#include <algorithm>

#include "editing/ClipboardManager.h"
#include "editing/NotificationSystem.h"
#include "editing/SheetStaticMethods.h"
#include "framework/Language.h"
#include "score/Score.h"
#include "score/changes/NoteTooShortException.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

namespace {

constexpr CleanupType kReloadAndSelect = CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select;
// For measure deletions, which leave nothing to select afterwards.
constexpr CleanupType kReload = CleanupType::DeselectAll | CleanupType::Reload;

// The lowest staff whose list is not empty, or -1.
template <class T>
int FirstStaffOf(const std::vector<std::vector<T>>& perStaff) {
  for (size_t s = 0; s < perStaff.size(); ++s) {
    if (!perStaff[s].empty()) return static_cast<int>(s);
  }
  return -1;
}

}  // namespace

std::optional<GlobalNoteIndex> ContextMenuActions::FirstNoteOf(const NoteIndexesPerStaff& notes) {
  const int s = FirstStaffOf(notes);
  if (s < 0) return std::nullopt;
  // FirstStaffOf returns only staves with an entry, so front() is valid here. It is the first in
  // list order; nothing is sorted.
  return GlobalNoteIndex(s, notes[static_cast<size_t>(s)].front());
}

std::optional<GlobalNoteIndex> ContextMenuActions::FirstMeasureOf(const MeasureIndexesPerStaff& measures) {
  const int s = FirstStaffOf(measures);
  if (s < 0) return std::nullopt;
  return GlobalNoteIndex(s, measures[static_cast<size_t>(s)].front(), 0, -1);
}

ContextMenuActions::ContextMenuActions(SelectionsController& selectionsController, ScoreObject& drawnScore)
    : selections(&selectionsController), scoreObject(&drawnScore) {}

std::function<void()> ContextMenuActions::WhileAlive(std::function<void()> action) {
  // The weak pointer does not keep the token alive, so it expires together with this object. An
  // action that captured `this` is then skipped instead of reaching a destroyed object.
  return [life = std::weak_ptr<int>(life_), action = std::move(action)] {
    if (!life.expired()) action();
  };
}

// ---- the terms ----

bool ContextMenuActions::IsSelectionPresent() const {
  return selections && selections->Selections && selections->Selections->AreAnyMeasuresSelected();
}

// Reads the selection without a null test, as the other readers below do, so a command calls
// NeedsSelection first.
std::vector<int> ContextMenuActions::SelectedMeasures() const {
  std::vector<int> measures;
  for (int m : selections->Selections->IterateSelectedMeasureIndexes()) measures.push_back(m);
  return measures;
}

ContextMenuActions::NoteIndexesPerStaff ContextMenuActions::SelectedNotes() const {
  return ScoreSelectionsExtensions::ToListOfLists(selections->Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
}

std::vector<bool> ContextMenuActions::StaffFlags() const {
  return selections->Selections->CalculateHasSelectionsForAllStaves();
}

int ContextMenuActions::FirstSelectedStaff() const {
  const auto& staves = selections->Selections->AllStavesSelections();
  for (size_t s = 0; s < staves.size(); ++s) {
    if (staves[s].AreAnyMeasuresSelected()) return static_cast<int>(s);
  }
  return -1;
}

// Answers true when there is no selection or no valid note in it, which makes Transpose refuse.
// The scan stops at the first entry that is not a rest.
bool ContextMenuActions::AreAllSelectedNotesRests() const {
  if (!selections || !selections->Selections) return true;
  const Score& score = *scoreObject->Score;
  const auto perStaff = selections->Selections->IterateSelectedNoteIndexesIncludingNotesInChords();
  for (size_t s = 0; s < perStaff.size() && s < score.AllStaves.size(); ++s) {
    const Staff& staff = *score.AllStaves[s];
    for (const NoteIndex& entry : perStaff[s]) {
      // With -1 in place of the position inside the chord, selected notes of one chord all lead to
      // the same entry, whose rest flag is tested.
      const NoteIndex whole(entry.MeasureIndex, entry.NoteIndexInMeasure, -1);
      if (staff.IsNoteIndexValid(whole) && !staff[whole]->IsRest) return false;
    }
  }
  return true;
}

// ---- shared steps ----

void ContextMenuActions::NotifyError(const std::string& message) {
  NotificationSystem::Notify(message, NotificationType::Error, kErrorSeconds, -1);
}

bool ContextMenuActions::NeedsSelection() const {
  if (IsSelectionPresent()) return true;
  NotifyError(Language::Get("nothing-selected"));
  return false;
}

// Clearing the recorded changes first keeps an earlier edit out of the changed indexes that the
// command reads afterwards. The pastes and AddMeasures pass true for the block; the deletions and
// repeat commands pass false.
void ContextMenuActions::BeginEdit(bool blockInsertedMeasures) const {
  Score& score = *scoreObject->Score;
  score.ClearChanges();
  if (blockInsertedMeasures) score.BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
}

void ContextMenuActions::Commit(CleanupType flags, const NoteIndexesPerStaff* notes, const MeasureIndexesPerStaff* measures,
                                const std::optional<GlobalNoteIndex>& cursor, bool pivotIsCursor,
                                BehaviourOptions behaviour, SelectionRectOptions report) {
  // Cleanup is always given a cursor: the requested one, or the current one read before the
  // cleanup starts.
  const std::optional<GlobalNoteIndex> kept = cursor ? cursor : std::optional<GlobalNoteIndex>(selections->GetCursorNoteIndex());
  SheetStaticMethods::Cleanup(*scoreObject, *selections, flags, notes, kept, measures);
  if (!cursor) return;
  // Comes after Cleanup, so the cursor is placed on the reloaded sheet. The pivot is passed only
  // when it should move along with the cursor.
  selections->ChangeCursorNoteIndex(cursor, pivotIsCursor ? cursor : std::nullopt, std::nullopt, behaviour, report,
                                    CursorOptions::None);
}

void ContextMenuActions::CopySelection(const std::vector<int>& measures, const NoteIndexesPerStaff& notes) const {
  ClipboardManager::Copy(*scoreObject->Score, measures, StaffFlags(), notes);
}

// Has to run after the deletion, because it counts the measures that are left. Deleting 1 and 2 of
// five leaves three, and the cursor goes to 1; deleting 3 and 4 also leaves three, 3 is out of
// range, and the cursor goes to 2. A staff of -1 becomes 0, and an emptied staff gives measure 0.
GlobalNoteIndex ContextMenuActions::CursorAfterMeasureDelete(int staff, const std::vector<int>& deleted) const {
  const Score& score = *scoreObject->Score;
  const int s = std::max(0, staff);
  const int count = s < static_cast<int>(score.AllStaves.size())
                        ? static_cast<int>(score.AllStaves[static_cast<size_t>(s)]->Measures.size())
                        : 0;
  const int first = deleted.empty() ? 0 : deleted.front();
  return {s, first < count ? first : std::max(0, count - 1), 0, -1};
}

// ---- clipboard and deletion ----

void ContextMenuActions::Copy() {
  if (!NeedsSelection()) return;
  CopySelection(SelectedMeasures(), SelectedNotes());
}

bool ContextMenuActions::CanPaste() const {
  // The selection is tested first, so a user who lacks both a selection and clipboard contents
  // gets one toast, not two.
  if (!NeedsSelection()) return false;
  if (ClipboardManager::HasContents()) return true;
  NotifyError(Language::Get("msg-nothing-to-paste"));
  return false;
}

void ContextMenuActions::PasteNotes() {
  if (!CanPaste()) return;
  const int s = FirstSelectedStaff();
  if (s < 0) return;
  std::optional<NoteIndex> first;
  // Only the first selected note matters: it marks where the paste begins.
  for (const NoteIndex& entry : selections->Selections->StaffAt(s).IterateSelectedNoteIndexes()) {
    first = entry;
    break;
  }
  if (!first) return;
  Score& score = *scoreObject->Score;
  const Measure& measure = *score.AllStaves[static_cast<size_t>(s)]->Measures[static_cast<size_t>(first->MeasureIndex)];
  // The score pastes at a time within the measure, so the note's index is converted while the old
  // notes are still in place.
  const float time = measure.CalculateTimeOfNoteAt(first->NoteIndexInMeasure);
  const GlobalNoteIndex pastePoint(s, first->MeasureIndex, first->NoteIndexInMeasure, -1);
  const std::vector<bool> flags = StaffFlags();
  BeginEdit(true);
  try {
    score.PasteNotes(first->MeasureIndex, time, flags, ClipboardManager::AcquireStavesNotes(),
                     ClipboardManager::CalculateNoteTimes());
  } catch (const NoteTooShortException& e) {
    // The paste is undone through the exception's data, and the command ends without a commit.
    SheetStaticMethods::RevertAfterNoteTooShort(*scoreObject, e);
    return;
  }
  const NoteIndexesPerStaff pasted = score.CalculateLegacyChangedNoteIndexes();
  // The changed notes become the selection, while the cursor goes to the point of the paste, taken
  // before the edit.
  Commit(kReloadAndSelect, &pasted, nullptr, pastePoint, true, BehaviourOptions::None, SelectionRectOptions::ReportNotes);
}

void ContextMenuActions::PasteMeasureColumns(bool after) {
  if (!CanPaste()) return;
  Score& score = *scoreObject->Score;
  const std::vector<int> measures = SelectedMeasures();
  const std::vector<bool> flags = StaffFlags();
  // Measures and staff flags are read above this line, before the score is touched.
  BeginEdit(true);
  if (after) {
    score.PasteMeasuresAfter(measures, flags, ClipboardManager::AcquireStavesMeasures());
  } else {
    score.PasteMeasures(measures, flags, ClipboardManager::AcquireStavesMeasures());
  }
  const MeasureIndexesPerStaff pasted = score.CalculateLegacyChangedMeasureIndexes();
  // Pasting over measures puts the cursor at the start when nothing was recorded; pasting after
  // them leaves it where it was.
  std::optional<GlobalNoteIndex> cursor = FirstMeasureOf(pasted);
  if (!cursor && !after) cursor = GlobalNoteIndex(0, 0, 0, -1);
  Commit(kReloadAndSelect, nullptr, &pasted, cursor, true, BehaviourOptions::None, SelectionRectOptions::ReportMeasures);
}

void ContextMenuActions::PasteMeasures() { PasteMeasureColumns(false); }

void ContextMenuActions::PasteMeasuresAfter() { PasteMeasureColumns(true); }

void ContextMenuActions::CutNotes() {
  if (!NeedsSelection()) return;
  Score& score = *scoreObject->Score;
  const NoteIndexesPerStaff notes = SelectedNotes();
  // The copy has to come before the deletion, since the clipboard is filled from the score. The
  // same note list serves both steps.
  CopySelection(SelectedMeasures(), notes);
  BeginEdit(false);
  (void)score.DeleteNotes(notes);
  const NoteIndexesPerStaff deleted = score.CalculateLegacyChangedNoteIndexes();
  Commit(kReloadAndSelect, &deleted, nullptr, FirstNoteOf(deleted), true, BehaviourOptions::None,
         SelectionRectOptions::ReportNotes);
}

void ContextMenuActions::CutMeasures() {
  if (!NeedsSelection()) return;
  const std::vector<int> measures = SelectedMeasures();
  const NoteIndexesPerStaff notes = SelectedNotes();
  CopySelection(measures, notes);
  BeginEdit(false);
  scoreObject->Score->DeleteMeasures(measures);
  // The staff comes from the note lists read before the deletion; if they are all empty, the -1
  // ends up as staff 0.
  const GlobalNoteIndex cursor = CursorAfterMeasureDelete(FirstStaffOf(notes), measures);
  Commit(kReload, nullptr, nullptr, cursor, true, BehaviourOptions::None, SelectionRectOptions::None);
}

void ContextMenuActions::DeleteNotes() {
  if (!NeedsSelection()) return;
  Score& score = *scoreObject->Score;
  const NoteIndexesPerStaff notes = SelectedNotes();
  BeginEdit(false);
  try {
    // When the score reports false, the command ends without a cleanup or cursor move.
    if (!score.DeleteNotes(notes)) return;
  } catch (const NoteTooShortException& e) {
    SheetStaticMethods::RevertAfterNoteTooShort(*scoreObject, e);
    return;
  }
  const NoteIndexesPerStaff deleted = score.CalculateLegacyChangedNoteIndexes();
  Commit(kReloadAndSelect, &deleted, nullptr, FirstNoteOf(deleted), true, BehaviourOptions::None,
         SelectionRectOptions::ReportNotes);
}

void ContextMenuActions::DeleteMeasures() {
  if (!NeedsSelection()) return;
  const std::vector<int> measures = SelectedMeasures();
  // Read before the deletion, while the selection still matches the score.
  const int staff = FirstSelectedStaff();
  BeginEdit(false);
  scoreObject->Score->DeleteMeasures(measures);
  Commit(kReload, nullptr, nullptr, CursorAfterMeasureDelete(staff, measures), true, BehaviourOptions::None,
         SelectionRectOptions::None);
}

// Needs no existing selection and changes no notes, so it skips NeedsSelection, BeginEdit and
// Commit. The cursor and pivot go to the first note of staff 0.
void ContextMenuActions::SelectAllNotes() {
  selections->SelectAllNotes();
  const GlobalNoteIndex cursor(0, 0, 0, -1);
  selections->ChangeCursorNoteIndex(cursor, cursor, std::nullopt, BehaviourOptions::None, SelectionRectOptions::ReportNotes,
                                    CursorOptions::None);
}

}  // namespace melodeck
