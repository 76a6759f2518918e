/*
 * Each PointerUp here reads the current values from the object that was pressed, opens a dialog
 * filled with them, and leaves the edit to the dialog's confirm callback. The callbacks run later
 * than the press, so they hold indexes, copied values or a part pointer and look the score up
 * again through sheetActions. WhenConfirmed ties the pieces together: it guards each callback and
 * hands it the dialog through a slot that is filled once Create returns. Most edits then go
 * through SheetStaticMethods, while the tuplet edit is carried out step by step in ChangeTuplet
 * and has to undo itself when a step fails.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/KeySignatureDialog.h"
#include "editing/dialogs/PartNameDialog.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "editing/dialogs/TempoDialog.h"
#include "editing/dialogs/TimeSignatureDialog.h"
#include "editing/dialogs/TupletDialog.h"
#include "editor/SheetActions.h"
#include "editor/states/BpmStates.h"
#include "editor/states/ClefStates.h"
#include "editor/states/KeySignatureStates.h"
#include "editor/states/PartObjectStates.h"
#include "editor/states/SheetInfoStates.h"
#include "editor/states/TimeSignatureStates.h"
#include "editor/states/TupletStates.h"
#include "score/Score.h"
#include "score/changes/NoteTooShortException.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/PartObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = StateController::State;

namespace {

// The dialog a confirmation reads: known once Create has returned.
template <class D>
using DialogSlot = std::shared_ptr<D*>;

// Runs `onConfirm` with the dialog while the interaction that opened it still exists.
template <class D>
Dialog::Action WhenConfirmed(const DialogSlot<D>& slot, SheetActions& actions, std::function<void(const D&)> onConfirm) {
  // The callbacks passed in capture a raw this and go through sheetActions, so this reference is
  // tested before they run. Calling onConfirm without that test could reach an interaction that
  // has gone away while its dialog was open.
  engine::Ref<SheetActions> alive(&actions);
  return Dialog::Action::Owned(
      [slot, alive, onConfirm = std::move(onConfirm)] {
        // The action has to exist before Create can return the dialog, so it captures the shared
        // slot and not the dialog itself. Until the slot is filled it holds null and a
        // confirmation does nothing.
        if (*slot != nullptr && alive) onConfirm(**slot);
      },
      nullptr);
}

// Cuts spaces, tabs and line breaks from both ends and leaves those inside alone. For " Ab " first
// is 1 and last is 2, so substr(1, 2) gives "Ab".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text that is empty or all blanks has no first character to keep. Without this return, substr
  // would get npos as its start and throw.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// The values read here serve twice: they fill the dialog, and the callback compares the edited
// values with them. The colour is kept as an optional so that having no colour stays distinct from
// having one.
void SheetInfoStates::PointerUp(State) {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  std::string title;
  std::string author;
  std::string colourText;
  scoreObject.GetScoreInfo(title, author, colourText);
  const std::optional<std::string> colour = scoreObject.Score->HexColor;
  auto slot = std::make_shared<ScoreInfoDialog*>(nullptr);
  *slot = ScoreInfoDialog::Create(
      title, author, colour,
      WhenConfirmed<ScoreInfoDialog>(slot, sheetActions,
                                     [this, title, author, colour](const ScoreInfoDialog& dialog) {
                                       ScoreObject& score = *sheetActions.scoreObject;
                                       const std::string edited = dialog.ScoreTitleNewText();
                                       // Trimming is only a test for blankness here. A title of
                                       // blanks falls back to the old title, while any other title
                                       // is stored as typed, with its outer spaces. The author may
                                       // be left empty.
                                       const std::string newTitle = Trimmed(edited).empty() ? title : edited;
                                       const std::string newAuthor = dialog.ScoreAuthorNewText();
                                       const std::optional<std::string> newColour = dialog.HexColor();
                                       if (newTitle != title || newAuthor != author || newColour != colour) {
                                         // The last save index is cleared only when the title,
                                         // author or colour differs from what the dialog opened
                                         // with. Confirming unchanged values leaves it alone,
                                         // although the update below still runs.
                                         UndoSystem::SetLastSaveIndex(std::nullopt);
                                       }
                                       score.UpdateScoreInfo(newTitle, newAuthor, newColour.value_or(""));
                                       // The sheet takes the colour as text; no colour stays none in the score.
                                       if (!newColour) score.Score->HexColor.reset();
                                     }),
      {});
}

// The measure and staff numbers are copied out before the dialog opens, so the callback does not
// depend on the drawn measure still being there at confirmation. A press without a measure, or on
// a drawn measure with no score measure behind it, opens nothing.
void ClefStates::PointerUp(State) {
  MeasureObject* measure = sheetActions.originalPointerHit.MeasureObj.get();
  if (measure == nullptr || !measure->Measure) return;
  const int index = measure->MeasureIndex;
  const int staff = measure->StaffIndexInScore;
  auto slot = std::make_shared<ClefDialog*>(nullptr);
  *slot = ClefDialog::Create(WhenConfirmed<ClefDialog>(slot, sheetActions,
                                                       [this, index, staff](const ClefDialog& dialog) {
                                                         SheetStaticMethods::ChangeClef({index}, dialog, *sheetActions.selections,
                                                                                        *sheetActions.scoreObject, staff);
                                                       }),
                             *measure->Measure);
}

// The dialog starts from the tempo in the first staff, whichever staff was pressed, and the change
// is requested by measure index without a staff. The score must have at least one staff, and at()
// throws if the index lies past that staff's measures.
void BpmStates::PointerUp(State) {
  MeasureObject* measure = sheetActions.originalPointerHit.MeasureObj.get();
  if (measure == nullptr) return;
  const int index = measure->MeasureIndex;
  const Score& score = *sheetActions.scoreObject->Score;
  const float tempo = score.AllStaves.front()->Measures.at(static_cast<size_t>(index))->Bpm;
  auto slot = std::make_shared<TempoDialog*>(nullptr);
  *slot = TempoDialog::Create(WhenConfirmed<TempoDialog>(slot, sheetActions,
                                                         [this, index](const TempoDialog& dialog) {
                                                           SheetStaticMethods::ChangeBpm({index}, dialog, *sheetActions.selections,
                                                                                         *sheetActions.scoreObject);
                                                         }),
                              tempo);
}

// As with the tempo, the starting value comes from the first staff's measure at the pressed index,
// and no staff is passed on with the change.
void KeySignatureStates::PointerUp(State) {
  MeasureObject* measure = sheetActions.originalPointerHit.MeasureObj.get();
  if (measure == nullptr) return;
  const int index = measure->MeasureIndex;
  const Score& score = *sheetActions.scoreObject->Score;
  const Measure& first = *score.AllStaves.front()->Measures.at(static_cast<size_t>(index));
  auto slot = std::make_shared<KeySignatureDialog*>(nullptr);
  *slot = KeySignatureDialog::Create(WhenConfirmed<KeySignatureDialog>(slot, sheetActions,
                                                                       [this, index](const KeySignatureDialog& dialog) {
                                                                         SheetStaticMethods::ChangeKeySignature(
                                                                             {index}, dialog, *sheetActions.selections,
                                                                             *sheetActions.scoreObject);
                                                                       }),
                                     first);
}

void TimeSignatureStates::PointerUp(State) {
  MeasureObject* measure = sheetActions.originalPointerHit.MeasureObj.get();
  if (measure == nullptr || !measure->Measure) return;
  const int index = measure->MeasureIndex;
  const int staff = measure->StaffIndexInScore;
  // This is a copy, taken before the dialog opens, because the callback uses it to decide how far
  // the change reaches.
  const TimeSignature tapped = measure->Measure->TimeSignature;
  auto slot = std::make_shared<TimeSignatureDialog*>(nullptr);
  *slot = TimeSignatureDialog::Create(
      WhenConfirmed<TimeSignatureDialog>(slot, sheetActions,
                                         [this, index, staff, tapped](const TimeSignatureDialog& dialog) {
                                           const Score& score = *sheetActions.scoreObject->Score;
                                           const auto& measures = score.AllStaves.at(static_cast<size_t>(staff))->Measures;
                                           std::vector<int> run;
                                           // Collects the pressed measure and those after it up to
                                           // the first with another time signature. With 4/4, 4/4,
                                           // 3/4, 4/4 and a press on index 0 the run is {0, 1};
                                           // the last 4/4 is left out because 3/4 ends the loop.
                                           // Pressing index 1 gives {1}, since earlier measures
                                           // are not searched. The run is worked out at
                                           // confirmation, so it is empty if the pressed measure
                                           // has changed its signature by then.
                                           for (int m = index; m < static_cast<int>(measures.size()); ++m) {
                                             if (!(measures[static_cast<size_t>(m)]->TimeSignature == tapped)) break;
                                             run.push_back(m);
                                           }
                                           SheetStaticMethods::ChangeTimeSignature(run, dialog, *sheetActions.selections,
                                                                                   *sheetActions.scoreObject);
                                         }),
      tapped.NBeats, tapped.Beat);
}

void TupletStates::PointerUp(State) {
  NoteObject* note = sheetActions.originalPointerHit.NoteObj.get();
  if (note == nullptr) return;
  // The note's position is copied, so the callback looks the note up afresh in the score and does
  // not hold on to the drawn object.
  const GlobalNoteIndex at = note->NoteIndex;
  auto slot = std::make_shared<TupletDialog*>(nullptr);
  *slot = TupletDialog::Create(WhenConfirmed<TupletDialog>(slot, sheetActions, [this, at](const TupletDialog& dialog) {
    ChangeTuplet(at.StaffIndexInScore, at.MeasureIndex, at.NoteIndexInMeasure, dialog.Tuplet());
  }));
}

// Turns one tuplet into another in two stages: the group's lengths are added up into a single
// merged note, then that note is handed to ReplaceWithTuplet to be divided anew. The score is
// therefore in an intermediate form between the stages, and both failure paths have to restore it.
void TupletStates::ChangeTuplet(int staffIndex, int measureIndex, int noteIndex, TupletType tupletType) {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  Score& score = *scoreObject.Score;
  Staff& staff = *score.AllStaves.at(static_cast<size_t>(staffIndex));
  Measure& measure = *staff.Measures.at(static_cast<size_t>(measureIndex));
  // Staff and measure indexes go through at() and throw when out of range, while a note index
  // outside the measure just ends the call.
  if (noteIndex < 0 || static_cast<size_t>(noteIndex) >= measure.Notes.size()) return;
  const Note& kept = *measure.Notes[static_cast<size_t>(noteIndex)];
  // Choosing the tuplet type the note already has ends here, before any change is recorded or the
  // selection is touched.
  if (kept.Length.TimeModification && kept.Length.TimeModification->GetTupletType() == tupletType) return;
  const MeasureObject& drawn = scoreObject.GetMeasure(staffIndex, measureIndex);
  // The groups come from the drawn measure, and their ranges include both ends: a group with First
  // 4 and Last 6 matches note indexes 4, 5 and 6.
  const auto group = std::find_if(drawn.TupletGroups.begin(), drawn.TupletGroups.end(),
                                  [noteIndex](const IndexRange& r) { return r.First <= noteIndex && r.Last >= noteIndex; });
  // A mark whose note lies in no group has nothing to turn into another tuplet.
  if (group == drawn.TupletGroups.end()) return;
  float total = 0;
  // Adds up the group's lengths; three notes with a Length.Value of 2 each give a total of 6. The
  // second condition keeps the index inside the score's notes if the drawn range reaches past
  // them.
  for (int i = group->First; i <= group->Last && static_cast<size_t>(i) < measure.Notes.size(); ++i) {
    total += measure.Notes[static_cast<size_t>(i)]->Length.Value;
  }
  // The new length is set on a copy, so the note in the measure keeps its own length if SetLength
  // throws.
  NotePtr merged = Note::Copy(kept);
  // Changes recorded earlier are dropped first, so that what is reverted or discarded below
  // belongs to this edit.
  score.ClearChanges();
  try {
    merged->SetLength(total);
    // The measure is recorded as changed before its notes are replaced, so the record is already
    // there if ReplaceAt throws.
    staff.Changes().AddMeasureChange(measureIndex, MeasureChangeType::Change);
    measure.ReplaceAt(noteIndex, {merged}, {}, -1, -1, -1);
  } catch (const NoteTooShortException& e) {
    // A length that cannot be written ends the edit here, before the selection is cleared.
    SheetStaticMethods::RevertAfterNoteTooShort(scoreObject, e);
    return;
  }
  staff.FixTiesAndSlurs(0, -1);
  SelectionsController& selections = *sheetActions.selections;
  // The selection may still refer to notes that the merge has just replaced, so it is emptied
  // before ReplaceWithTuplet receives it.
  selections.DeselectAllNotes();
  selections.DeselectAllDecorators();
  // ReplaceWithTuplet takes one list of notes per staff. With three staves and staffIndex 1, the
  // first and last lists stay empty and the middle one names the merged note.
  std::vector<std::vector<NoteIndex>> notes(score.AllStaves.size());
  notes[static_cast<size_t>(staffIndex)].emplace_back(measureIndex, noteIndex, -1);
  if (!SheetStaticMethods::ReplaceWithTuplet(notes, tupletType, selections, scoreObject)) {
    // If the division fails, the merge must not remain. The measure is recorded as changed again
    // before the changes are calculated, so that the discard covers it, and the drawn notes get
    // their references back last, once the score has been restored.
    staff.Changes().AddMeasureChange(measureIndex, MeasureChangeType::Change);
    UndoSystem::DiscardChanges(score, score.CalculateMeasureChanges());
    scoreObject.RestoreNoteReferences();
  }
}

void PartObjectStates::PointerUp(State) {
  PartObject* label = sheetActions.originalPointerHit.PartObj.get();
  if (label == nullptr || !label->part) return;
  // The part itself is kept and not its index, because the order of the parts could differ by the
  // time the dialog is confirmed.
  const PartPtr part = label->part;
  auto slot = std::make_shared<PartNameDialog*>(nullptr);
  *slot = PartNameDialog::Create(part->Name, part->AbbreviatedName.value_or(""),
                                 WhenConfirmed<PartNameDialog>(slot, sheetActions,
                                                               [this, part](const PartNameDialog& dialog) {
                                                                 const std::string name = Trimmed(dialog.PartName());
                                                                 const std::string abbreviation = Trimmed(dialog.PartAbbreviatedName());
                                                                 // Compares with the part's values at confirmation. A
                                                                 // missing abbreviation counts as an empty one, so
                                                                 // leaving that field blank is no change.
                                                                 if (name == part->Name && abbreviation == part->AbbreviatedName.value_or("")) {
                                                                   return;
                                                                 }
                                                                 Score& score = *sheetActions.scoreObject->Score;
                                                                 const auto found = std::find(score.Parts.begin(), score.Parts.end(), part);
                                                                 // A part that is no longer in the score has no index
                                                                 // to rename, so the confirmation is dropped.
                                                                 if (found == score.Parts.end()) return;
                                                                 const auto index = static_cast<int>(found - score.Parts.begin());
                                                                 const PartOrStaffChange change = score.RenamePart(index, name, abbreviation);
                                                                 // RenamePart reports what it changed, and that
                                                                 // report is passed on so that the drawn systems
                                                                 // follow the new name.
                                                                 sheetActions.UpdateSystemsBasedOnPartOrStaffChanges({change});
                                                               }),
                                 {});
}

}  // namespace melodeck
