/*
 * Edits individual notes: turns them into tuplets, deletes notes, chord members and decorators,
 * and inserts notes at a position. The public edits clear the score's change list, alter the
 * staves, work out which notes to select, and hand over to Cleanup before placing the cursor.
 * Because an edit can shift indexes within a measure or a chord, stored selections are corrected
 * along the way. Where a replacement can throw NoteTooShortException, it is caught and the edit is
 * reverted instead.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "editing/MessageFormat.h"
#include "editing/NotificationSystem.h"
#include "editing/SheetStaticMethods.h"
#include "engine/log/Debug.h"
#include "framework/Language.h"
#include "score/Score.h"
#include "score/TupletTypeLocalizedExtensions.h"
#include "score/changes/NoteTooShortException.h"
#include "sheet/DecoratorObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

namespace {

void ShowError(const std::string& message) { NotificationSystem::Notify(message, NotificationType::Error, 5, -1); }

// The last staff whose list is not empty; -1 when every list is empty.
int LastStaffWithEntries(const SheetStaticMethods::NoteIndexesPerStaff& lists) {
  // Signed on purpose: an unsigned index could not drop below 0, and the loop would not end.
  for (int s = static_cast<int>(lists.size()) - 1; s >= 0; --s) {
    if (!lists[static_cast<size_t>(s)].empty()) return s;
  }
  return -1;
}

}  // namespace

// ---- Tuplets ----

void SheetStaticMethods::ReplaceWithTuplet(TupletType tupletType, SelectionsController& selections,
                                           ScoreObject& scoreObject) {
  if (!selections.Selections || scoreObject.Score->AllStaves.empty()) return;
  const NoteIndexesPerStaff selected =
      ScoreSelectionsExtensions::ToListOfLists(selections.Selections->IterateSelectedNoteIndexes());
  (void)ReplaceWithTuplet(selected, tupletType, selections, scoreObject);
}

// Converts the given notes staff by staff and selects the notes the score reports as changed.
// Returns false, without Cleanup, when no note could be converted or when a note became too short.
// In the latter case the revert covers staves converted earlier in the loop too, as they share one
// change list.
bool SheetStaticMethods::ReplaceWithTuplet(const NoteIndexesPerStaff& selectedNotes, TupletType tupletType,
                                           SelectionsController& selections, ScoreObject& scoreObject) {
  Score& score = *scoreObject.Score;
  score.ClearChanges();
  bool changedSomething = false;
  try {
    for (size_t s = 0; s < selectedNotes.size() && s < score.AllStaves.size(); ++s) {
      const std::vector<NoteIndex>& list = selectedNotes[s];
      if (list.empty()) continue;
      // Stays empty if the staff converted the whole list; otherwise it names the notes that could
      // not take the tuplet.
      std::optional<std::vector<NoteIndex>> failed;
      score.AllStaves[s]->ConvertToTuplets(list, tupletType, failed);
      if (failed) {
        for (const NoteIndex& index : *failed) {
          // Indexes count from 0, the message from 1.
          ShowError(MessageFormat::Format(Language::Get("msg-couldnt-place-in-note-of-measure"),
                                          TupletTypeLocalizedExtensions::ToLocalizedName(tupletType),
                                          index.NoteIndexInMeasure + 1, index.MeasureIndex + 1));
        }
      }
      // Partial success counts as a change: with three selected notes and one failure, 1 < 3 and
      // the edit goes on. With three failures this staff adds nothing.
      if (!failed || failed->size() < list.size()) changedSomething = true;
    }
  } catch (const NoteTooShortException& e) {
    RevertAfterNoteTooShort(scoreObject, e);
    return false;
  }
  if (!changedSomething) return false;

  const NoteIndexesPerStaff newSelection = score.CalculateLegacyChangedNoteIndexes();
  std::optional<GlobalNoteIndex> cursor;
  std::optional<GlobalNoteIndex> pivot;
  // The cursor and pivot come from the notes passed in, not from newSelection.
  if (const auto ends = EndsOfFirstStaff(selectedNotes)) std::tie(cursor, pivot) = *ends;
  Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select, &newSelection,
          cursor);
  selections.ChangeCursorNoteIndex(cursor, pivot, std::nullopt, BehaviourOptions::None, SelectionRectOptions::ReportNotes,
                                   CursorOptions::None);
  return true;
}

// ---- Deleting one note or chord member ----

void SheetStaticMethods::DeleteSingleNote(NoteObject& noteObject, ScoreObject& scoreObject,
                                          SelectionsController& selections) {
  if (noteObject.IsRest()) return;
  // Copied up front, because the position is still needed after the note is gone from the score.
  const GlobalNoteIndex deleted = noteObject.NoteIndex;
  GlobalNoteIndex cursor = selections.GetCursorNoteIndex();
  NoteIndexesPerStaff selection = SelectionIncludingChords(selections);
  const auto staffIndex = static_cast<size_t>(deleted.StaffIndexInScore);
  std::vector<NoteIndex> toSelect;
  // The selection can hold fewer lists than the score has staves, for instance none at all when
  // there is no selection object.
  if (staffIndex < selection.size()) {
    std::vector<NoteIndex>& list = selection[staffIndex];
    const NoteIndex index = deleted.NoteIndexStruct();
    if (!noteObject.ChordNoteObjects.empty()) {
      // The object carries chord members, so the whole chord goes and each selected entry on that
      // base note goes with it.
      std::erase_if(list, [&](const NoteIndex& entry) { return entry.IsSameBaseNote(index); });
    } else {
      // The deleted entry has to leave the list before the chord fix below, which renumbers the
      // entries that remain.
      std::erase(list, index);
      if (deleted.IndexInChord != -1) {
        const NoteObject& chord = scoreObject.GetNote(deleted.StaffIndexInScore, deleted.MeasureIndex,
                                                      deleted.NoteIndexInMeasure);
        // The chord size is taken before DeleteNote runs and so still includes the deleted member.
        toSelect = FixSelectionsWhenDeletingNoteInChord(list, deleted, static_cast<int>(chord.ChordNoteObjects.size()),
                                                        cursor);
      }
    }
  }

  Score& score = *scoreObject.Score;
  score.ClearChanges();
  score.AllStaves.at(staffIndex)->DeleteNote(deleted.MeasureIndex, deleted.NoteIndexInMeasure, deleted.IndexInChord);

  // Repairs the stored selection of a chord that lost a member: the entry for the base note is
  // removed, then the surviving members are selected under their new indexes. Cleanup calls it
  // after the reload and before Reselect, so the reselection works with the corrected entries.
  auto reselectChordMembers = [&] {
    if (toSelect.empty() || !selections.Selections) return;
    const Staff& staff = *score.AllStaves[staffIndex];
    StaffSelections& staffSelections = selections.Selections->StaffAt(deleted.StaffIndexInScore);
    (void)staffSelections.DeselectNote(staff, NoteIndex(deleted.MeasureIndex, deleted.NoteIndexInMeasure, -1));
    for (const NoteIndex& entry : toSelect) (void)staffSelections.SelectNote(staff, entry);
  };
  // The flags hold Reselect but not Select, so the adjusted list passed here serves the undo entry
  // alone.
  Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reselect | CleanupType::Reload, &selection,
          cursor, nullptr, reselectChordMembers);
  const GlobalNoteIndex pivot(deleted.StaffIndexInScore, cursor.MeasureIndex, cursor.NoteIndexInMeasure,
                              cursor.IndexInChord);
  selections.ChangeCursorNoteIndex(cursor, pivot, std::nullopt, BehaviourOptions::None, SelectionRectOptions::ReportNotes,
                                   CursorOptions::None);
}

// Renumbers the selected members of a chord that is about to lose one, changing the list in place
// and returning copies of the affected entries. Deleting member 1 of a four-note chord with 0, 2
// and 3 selected gives 0, 1 and 2. A cursor on that chord is moved to the base note.
std::vector<NoteIndex> SheetStaticMethods::FixSelectionsWhenDeletingNoteInChord(std::vector<NoteIndex>& staffSelection,
                                                                                const GlobalNoteIndex& deleted,
                                                                                int chordSize, GlobalNoteIndex& cursor) {
  const NoteIndex base = deleted.NoteIndexStruct();
  std::vector<NoteIndex> toSelect;
  bool reached = false;
  for (NoteIndex& entry : staffSelection) {
    if (!entry.IsSameBaseNote(base)) {
      // Entries on the same base note are expected to lie side by side, so the first foreign entry
      // after them ends the search.
      if (reached) break;
      continue;
    }
    reached = true;
    if (chordSize == 2) {
      // One note remains of a chord of two, and it is addressed as a plain note with index -1.
      entry.IndexInChord = -1;
    } else if (entry.IndexInChord > deleted.IndexInChord) {
      --entry.IndexInChord;
    }
    toSelect.push_back(entry);
  }
  if (cursor.MeasureIndex == deleted.MeasureIndex && cursor.NoteIndexInMeasure == deleted.NoteIndexInMeasure) {
    cursor.IndexInChord = -1;
  }
  return toSelect;
}

// ---- Deleting decorators ----

void SheetStaticMethods::DeleteDecorators(const std::vector<DecoratorObject*>& decorators, ScoreObject& scoreObject,
                                          SelectionsController& selections) {
  Score& score = *scoreObject.Score;
  score.ClearChanges();
  std::optional<NoteIndexesPerStaff> dotSelection;
  std::optional<GlobalNoteIndex> cursor;
  for (DecoratorObject* decorator : decorators) {
    // Entries without a note are skipped; if nothing but such entries is given, the cursor stays
    // empty and the method ends without Cleanup.
    if (decorator == nullptr || !decorator->NoteObject) continue;
    if (selections.IsDecoratorSelected(*decorator)) selections.DeselectDecorator(*decorator);
    NoteObject& noteObject = *decorator->NoteObject;
    const GlobalNoteIndex index = noteObject.NoteIndex;
    Staff& staff = *score.AllStaves.at(static_cast<size_t>(index.StaffIndexInScore));
    // The last decorator's own staff and note: a note that exists whichever staves they lie on.
    cursor = index;
    switch (decorator->Type) {
      case DecoratorType::Sharp:
      case DecoratorType::Flat:
      case DecoratorType::Natural: staff.DeleteDecorator_Accidental(index.NoteIndexStruct()); break;
      case DecoratorType::Dot: {
        (void)DeleteDecorator_Dot(noteObject, scoreObject);
        if (!dotSelection) dotSelection.emplace(score.AllStaves.size());
        std::vector<NoteIndex>& list = dotSelection->at(static_cast<size_t>(index.StaffIndexInScore));
        // Removing a dot puts a rest after the note, moving the later notes of its measure on.
        for (auto it = list.rbegin(); it != list.rend() && it->MeasureIndex == index.MeasureIndex; ++it) {
          // If notes 4 and 2 of one measure are handled in that order, the entry 4 becomes 5
          // before 2 is added.
          ++it->NoteIndexInMeasure;
        }
        list.push_back(index.NoteIndexStruct());
        break;
      }
      case DecoratorType::Tie: (void)staff.DeleteDecorator_Tie(index.NoteIndexStruct()); break;
      case DecoratorType::Slur: (void)staff.DeleteDecorator_Slur(index.NoteIndexStruct()); break;
      default: throw std::invalid_argument("Tried to destroy decorator of unknown type " + EnumName(decorator->Type));
    }
  }
  if (!cursor) return;

  if (dotSelection) {
    Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select,
            &*dotSelection, cursor);
  } else {
    // Done before the selection is read, because this path runs Cleanup without DeselectAll.
    selections.DeselectAllDecorators();
    const NoteIndexesPerStaff selection = SelectionIncludingChords(selections);
    Cleanup(scoreObject, selections,
            CleanupType::Reselect | CleanupType::ReloadPitches | CleanupType::ProcessAllTiesAndSlurs, &selection, cursor);
    ScorePools::DisableUnusedObjectsExceptTiesAndSlurs();
  }
  selections.ChangeCursorNoteIndex(cursor, cursor, std::nullopt, BehaviourOptions::None, SelectionRectOptions::ReportNotes,
                                   CursorOptions::None);
}

// Swaps a dotted note for a copy without the dot. It adds to the score's current change list
// without clearing it, so several calls can belong to one edit. Returns false if the note has no
// dot, the measure refuses the replacement, or a note became too short.
bool SheetStaticMethods::DeleteDecorator_Dot(NoteObject& noteObject, ScoreObject& scoreObject) {
  Score& score = *scoreObject.Score;
  const GlobalNoteIndex index = noteObject.NoteIndex;
  Staff& staff = *score.AllStaves.at(static_cast<size_t>(index.StaffIndexInScore));
  const NotePtr& note = staff.At(index.MeasureIndex, index.NoteIndexInMeasure);
  if (!note->Length.IsDotted) {
    engine::Debug::LogError("Trying to remove dot from note that isn't dotted!");
    return false;
  }
  // Works on a copy, so the note in the staff stays as it is until ReplaceAt puts the new one in.
  NotePtr undotted = Note::Copy(*note);
  // A dot lengthens a note by half, so dividing by 1.5 takes it off: 0.375 becomes 0.25.
  undotted->SetLength(note->Length.Value / 1.5f);
  if (undotted->Length.IsDotted) {
    engine::Debug::LogWarning(
        "Reduced original note duration by 1.5 but it still has a dot!\nIs this an imported note with a weird duration? "
        "Removing the dot anyway");
    // Clears the flag alone and keeps the shortened value. Chord members have length flags of
    // their own and need the same treatment.
    undotted->Length.IsDotted = false;
    for (NotePtr& member : undotted->ChordNotes) member->Length.IsDotted = false;
  }
  // Registered before the replacement, so that the measure is already in the change list if
  // ReplaceAt throws and the edit is reverted.
  staff.Changes().AddMeasureChange(index.MeasureIndex, MeasureChangeType::Change);
  bool replaced = false;
  try {
    replaced = staff[index.MeasureIndex]->ReplaceAt(index.NoteIndexInMeasure, {undotted});
  } catch (const NoteTooShortException& e) {
    RevertAfterNoteTooShort(scoreObject, e);
    return false;
  }
  if (!replaced) return false;
  staff.FixTiesAndSlurs(0, -1);
  return true;
}

// ---- Inserting at a note ----

bool SheetStaticMethods::SingleReplaceAt(ScoreObject& scoreObject, SelectionsController& selections,
                                         const GlobalNoteIndex& where, const std::vector<NotePtr>& notesToAdd,
                                         bool isTemporaryHighlight) {
  Score& score = *scoreObject.Score;
  score.ClearChanges();
  const auto staffIndex = static_cast<size_t>(where.StaffIndexInScore);
  Staff& staff = *score.AllStaves.at(staffIndex);
  staff.Changes().AddMeasureChange(where.MeasureIndex, MeasureChangeType::Change);
  std::vector<NoteIndex> placed;
  const int measureIndex = where.MeasureIndex;
  bool replaced = false;
  try {
    // The callback gathers the index of each note placed, with -1 for the chord part, so the list
    // names base notes.
    replaced = staff[measureIndex]->ReplaceAt(where.NoteIndexInMeasure, notesToAdd, [&](int n) {
      placed.emplace_back(measureIndex, n, -1);
    });
  } catch (const NoteTooShortException& e) {
    RevertAfterNoteTooShort(scoreObject, e);
    return false;
  }
  if (!replaced) {
    ShowError(MessageFormat::Format(Language::Get("msg-measure-duration-exceeded"), measureIndex + 1,
                                    staff[measureIndex]->TimeSignature.Length()));
    engine::Debug::Log("No room for the inserted notes in measure " + std::to_string(measureIndex + 1) +
                       " in staffIndex " + std::to_string(staffIndex));
    return false;
  }
  staff.FixTiesAndSlurs(0, -1);
  // One list per staff, though a single one is filled, because selection and cursor code identify
  // the staff by its position in the outer list.
  NoteIndexesPerStaff inserted(score.AllStaves.size());
  inserted[staffIndex] = std::move(placed);
  FinishReplaceAt(scoreObject, selections, inserted, isTemporaryHighlight);
  return true;
}

// Records and redraws an insertion, then marks the new notes, either as temporary highlights or as
// a normal selection. The cursor stored with the undo entry is the last inserted note on the
// lowest staff that received any: for {{}, {a, b}} that is b on staff 1.
void SheetStaticMethods::FinishReplaceAt(ScoreObject& scoreObject, SelectionsController& selections,
                                         const NoteIndexesPerStaff& insertedNotes, bool isTemporaryHighlight) {
  const int staff = LastStaffWithEntries(insertedNotes);
  std::optional<GlobalNoteIndex> cursor;
  if (staff >= 0) cursor = GlobalNoteIndex(staff, insertedNotes[static_cast<size_t>(staff)].back());
  // Select is left out of the flags, since the marking is done below. For a temporary highlight
  // the undo entry is stored without note indexes.
  Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reload,
          isTemporaryHighlight ? nullptr : &insertedNotes, cursor);
  if (isTemporaryHighlight) {
    selections.PlaceTemporaryHighlights(insertedNotes);
  } else {
    selections.SelectNotes(insertedNotes, false);
  }
}

}  // namespace melodeck
