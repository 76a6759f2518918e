/*
 * Decides which menu entries are enabled and carries out the repeat commands and those that ask
 * for values in a dialog. A repeat command edits at once and commits with the notes that were
 * selected before. A dialog command only opens its dialog; the edit runs later in the confirmation
 * callback, which reads the values from the dialog through a shared slot. By then the selection
 * may have changed: Transpose, Tuplet and AddMeasures read it again, while the measure property
 * commands keep the measures chosen when the dialog was opened.
 */
#include <algorithm>
#include <stdexcept>

#include "editing/ClipboardManager.h"
#include "editing/MessageFormat.h"
#include "editing/SheetStaticMethods.h"
#include "editing/contextmenu/ContextMenuActions.h"
#include "editing/dialogs/AddMeasuresDialog.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/KeySignatureDialog.h"
#include "editing/dialogs/TempoDialog.h"
#include "editing/dialogs/TimeSignatureDialog.h"
#include "editing/dialogs/TransposeDialog.h"
#include "editing/dialogs/TupletDialog.h"
#include "framework/Language.h"
#include "framework/UnknownEnumValueException.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "score/Score.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

namespace {

// Repeats the constant of the same name in ContextMenuActions.cpp. Both are local to their files,
// so a change to one does not reach the other.
constexpr CleanupType kReloadAndSelect = CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select;

// Without active settings the sheet counts as not rhythmic.
bool UseRhythmicSheet() { return ScoreSettings::Active && ScoreSettings::Active->UseRhythmicSheet(); }

// The dialog a confirmation callback reads: set once Create has returned.
template <class D>
using DialogSlot = std::shared_ptr<D*>;

// Runs `onConfirm` with the dialog, unless the commands' object is gone by then.
template <class D>
Dialog::Action Confirmation(const DialogSlot<D>& slot, const std::shared_ptr<int>& life,
                            std::function<void(const D&)> onConfirm) {
  // The callback has to be built before Create can return the dialog it will read, so it captures
  // a shared slot that the caller fills with Create's result. The callback's copy keeps the slot
  // alive after the command has returned. A confirmation that came before the slot was filled
  // would do nothing.
  return Dialog::Action::Owned(
      [slot, life = std::weak_ptr<int>(life), onConfirm = std::move(onConfirm)] {
        if (*slot != nullptr && !life.expired()) onConfirm(**slot);
      },
      nullptr);
}

}  // namespace

// ---- validation ----

bool ContextMenuActions::IsOptionCurrentlyValid(ContextMenuOptionType optionType, bool useExpensiveValidation) const {
  using O = ContextMenuOptionType;
  const int value = static_cast<int>(optionType);
  switch (optionType) {
    case O::Paste:
    case O::PasteNotes:
    case O::PasteMeasures:
    case O::PasteMeasuresAfter: return IsSelectionPresent() && ClipboardManager::HasContents();
    case O::SelectAllNotes:
    case O::AddMeasures: return true;
    case O::Transpose:
      // The scan for rests is the expensive part. The cheap check leaves it out, so the entry can
      // be enabled for a selection of rests; Transpose then refuses with a toast.
      return IsSelectionPresent() && !UseRhythmicSheet() && (!useExpensiveValidation || !AreAllSelectedNotesRests());
    case O::Clef:
    case O::KeySignature: return IsSelectionPresent() && !UseRhythmicSheet();
    default: break;
  }
  // Entries that need only a selection are recognised by number. For example, 7 lies in 6 to 11
  // and depends on the selection, while 12 lies in no range and throws unless a case above has
  // taken it. A new entry has to be added to a case or a range, or asking about it throws.
  if (value == 1 || (value >= 6 && value <= 11) || (value >= 15 && value <= 18) || (value >= 21 && value <= 23) ||
      (value >= 26 && value <= 35)) {
    return IsSelectionPresent();
  }
  throw UnknownEnumValueException(MessageFormat::Format("Unknown {0} {1}", "ContextMenuOptionType", value));
}

// ---- repeats ----

void ContextMenuActions::CommitRepeatChange(const NoteIndexesPerStaff& selectedNotes) {
  // Selects the given notes again and puts the cursor on the first of them. No new pivot is
  // passed, and KeepPivotAndRange is set, so the selected range is meant to outlast the reload.
  // Callers read the notes before their edit.
  Commit(kReloadAndSelect, &selectedNotes, nullptr, FirstNoteOf(selectedNotes), false,
         BehaviourOptions::KeepPivotAndRange, SelectionRectOptions::ReportMeasures);
}

void ContextMenuActions::AddRepeatSection() {
  if (!NeedsSelection()) return;
  const NoteIndexesPerStaff notes = SelectedNotes();
  const std::vector<int> measures = SelectedMeasures();
  BeginEdit(false);
  int sections = 0;
  int failed = 0;
  // The call fills in how many sections it tried and how many of them failed.
  scoreObject->Score->AddRepeatSection(measures, sections, failed);
  if (failed == 0) {
    CommitRepeatChange(notes);
    return;
  }
  // A single section that failed is offered as a replacement: after confirmation the repeats on
  // these measures are deleted and the section is added again.
  if (sections == 1) {
    ConfirmationDialog::Create(Language::Get("question-repeat-section-overlap"),
                               Dialog::Action::Owned(WhileAlive([this, notes, measures] {
                                                       // Measures and notes are captured by value because
                                                       // the dialog outlives this call. The replacement
                                                       // therefore applies to the measures selected when
                                                       // the command ran.
                                                       Score& score = *scoreObject->Score;
                                                       // The record starts anew, so it holds the confirmed
                                                       // edit and not the failed attempt.
                                                       score.ClearChanges();
                                                       score.DeleteRepeatSections(measures);
                                                       int again = 0;
                                                       int againFailed = 0;
                                                       score.AddRepeatSection(measures, again, againFailed);
                                                       CommitRepeatChange(notes);
                                                     }),
                                                     nullptr));
    return;
  }
  NotifyError(MessageFormat::Format(Language::Get("msg-couldnt-place-repeat-sections"), failed));
  // With three sections and one failure, the toast reports 1 and the other two are committed. With
  // three failures only the toast appears.
  if (failed < sections) CommitRepeatChange(notes);
}

void ContextMenuActions::DeleteRepeatSection() {
  if (!NeedsSelection()) return;
  const NoteIndexesPerStaff notes = SelectedNotes();
  const std::vector<int> measures = SelectedMeasures();
  BeginEdit(false);
  // The notes were read above, so the same selection can be restored after the reload.
  scoreObject->Score->DeleteRepeatSections(measures);
  CommitRepeatChange(notes);
}

void ContextMenuActions::AddRepeatSectionEnding() {
  if (!NeedsSelection()) return;
  const NoteIndexesPerStaff notes = SelectedNotes();
  const std::vector<int> measures = SelectedMeasures();
  BeginEdit(false);
  const std::vector<AddRepeatEndingState> states = scoreObject->Score->AddRepeatEnding(measures);
  bool anySuccessful = false;
  int i = 0;
  for (AddRepeatEndingState state : states) {
    // Counts from 1 and before the switch, so successful sections are numbered too. For a success
    // followed by a section outside any repeat, the toast names 2.
    ++i;
    const char* id = nullptr;
    switch (state) {
      case AddRepeatEndingState::SelectionHasTwoSections: id = "msg-couldnt-place-repeat-ending-overlaps"; break;
      case AddRepeatEndingState::NotInsideRepeatSection: id = "msg-couldnt-place-repeat-ending-not-in-repeat-section"; break;
      case AddRepeatEndingState::SectionIsNotSelectedUntilTheEnd:
        id = "msg-couldnt-place-repeat-ending-last-measure-not-selected";
        break;
      case AddRepeatEndingState::FirstMeasureIsSelected: id = "msg-couldnt-place-repeat-ending-first-measure-selected"; break;
      // Here `continue` moves on to the next state, past the toast below.
      case AddRepeatEndingState::Successful: anySuccessful = true; continue;
      default: throw std::logic_error("AddRepeatEnding did not return any of AddRepeatEndingStates states.");
    }
    NotifyError(MessageFormat::Format(Language::Get(id), i));
  }
  // One success is enough to commit, and the commit runs once for all sections.
  if (anySuccessful) CommitRepeatChange(notes);
}

void ContextMenuActions::DeleteRepeatSectionEnding() {
  if (!NeedsSelection()) return;
  const NoteIndexesPerStaff notes = SelectedNotes();
  const std::vector<int> measures = SelectedMeasures();
  BeginEdit(false);
  // Works on the measures as selected, with no dialog and no toast beyond the one for a missing
  // selection.
  scoreObject->Score->DeleteRepeatEnding(measures);
  CommitRepeatChange(notes);
}

// ---- commands with a dialog ----

void ContextMenuActions::Transpose() {
  if (!NeedsSelection()) return;
  // Tested before the dialog opens, so nobody is asked for an interval that could not be applied.
  if (AreAllSelectedNotesRests()) {
    NotifyError(Language::Get("msg-cant-transpose-rests"));
    return;
  }
  auto slot = std::make_shared<TransposeDialog*>(nullptr);
  *slot = TransposeDialog::Create(ReferenceMeasure(SelectedMeasures()).KeySignature, Confirmation<TransposeDialog>(slot, life_, [this](const TransposeDialog& dialog) {
    // The cursor and notes are read at confirmation, not when the dialog opened. The cursor is
    // handed to Commit explicitly so that the move with KeepPivotAndRange takes place.
    const GlobalNoteIndex cursor = selections->GetCursorNoteIndex();
    const NoteIndexesPerStaff notes = SelectedNotes();
    const int semitones = dialog.NSemitonesToTranspose();
    Score& score = *scoreObject->Score;
    score.ClearChanges();
    // Notes tied to the selected ones are included, so both ends of a tie move by the same number
    // of semitones; otherwise the tie would join different pitches.
    const NoteIndexesPerStaff transposed = score.CalculateNoteIndexesIncludingTiedNoteIndexes(notes);
    score.Transpose(transposed, semitones, true);
    Commit(kReloadAndSelect, &transposed, nullptr, cursor, false, BehaviourOptions::KeepPivotAndRange,
           SelectionRectOptions::ReportNotes);
  }));
}

void ContextMenuActions::Tuplet() {
  if (!NeedsSelection()) return;
  auto slot = std::make_shared<TupletDialog*>(nullptr);
  *slot = TupletDialog::Create(
      Confirmation<TupletDialog>(slot, life_, [this](const TupletDialog& dialog) { ReplaceWithTuplet(dialog.Tuplet()); }));
}

void ContextMenuActions::ReplaceWithTuplet(TupletType tupletType) {
  // Tested again because the selection may have gone while the dialog was open, and because this
  // command can also be called without the dialog.
  if (!NeedsSelection()) return;
  SheetStaticMethods::ReplaceWithTuplet(tupletType, *selections, *scoreObject);
}

void ContextMenuActions::AddMeasures() {
  // No selection is required: the callback falls back to an end of the score.
  auto slot = std::make_shared<AddMeasuresDialog*>(nullptr);
  *slot = AddMeasuresDialog::Create(Confirmation<AddMeasuresDialog>(slot, life_, [this](const AddMeasuresDialog& dialog) {
    const int count = dialog.MeasuresCountToAdd();
    const bool before = dialog.AddBefore();
    Score& score = *scoreObject->Score;
    std::vector<int> measures = IsSelectionPresent() ? SelectedMeasures() : std::vector<int>{};
    if (measures.empty()) {
      // With eight measures and no selection, `last` is 7, so the new measures go before measure 0
      // or after measure 7. A staff without measures gives -1, which is raised to 0.
      const int last = score.AllStaves.empty() ? 0 : static_cast<int>(score.AllStaves[0]->Measures.size()) - 1;
      measures = {before ? 0 : std::max(0, last)};
    }
    BeginEdit(true);
    score.AddMeasures(measures, count, before);
    // Read after the insertion, so the new measures become the selection and the cursor goes to
    // the first of them.
    const MeasureIndexesPerStaff inserted = score.CalculateLegacyChangedMeasureIndexes();
    Commit(kReloadAndSelect, nullptr, &inserted, FirstMeasureOf(inserted), true, BehaviourOptions::None,
           SelectionRectOptions::ReportMeasures);
  }));
}

// ---- measure properties: preset from staff 0, applied to the measures selected when asked ----

const Measure& ContextMenuActions::ReferenceMeasure(const std::vector<int>& measures) const {
  // Needs a non-empty list and a score with at least one staff. Callers pass the selected measures
  // after NeedsSelection has succeeded.
  return *scoreObject->Score->AllStaves[0]->Measures[static_cast<size_t>(measures.front())];
}

void ContextMenuActions::ChangeTimeSignature() {
  if (!NeedsSelection()) return;
  const std::vector<int> measures = SelectedMeasures();
  // The reference only supplies the starting values for Create. The callback does not capture it,
  // so it need not stay valid while the dialog is open.
  const melodeck::TimeSignature& ts = ReferenceMeasure(measures).TimeSignature;
  auto slot = std::make_shared<TimeSignatureDialog*>(nullptr);
  *slot = TimeSignatureDialog::Create(
      Confirmation<TimeSignatureDialog>(slot, life_,
                                        [this, measures](const TimeSignatureDialog& dialog) {
                                          // Uses the captured copy of the measures, so selecting
                                          // others while the dialog is open does not redirect the
                                          // change.
                                          SheetStaticMethods::ChangeTimeSignature(measures, dialog, *selections, *scoreObject);
                                        }),
      ts.NBeats, ts.Beat);
}

void ContextMenuActions::ChangeBpm() {
  if (!NeedsSelection()) return;
  // One list serves two purposes: its first measure gives the tempo shown at the start, and the
  // whole list receives the confirmed one.
  const std::vector<int> measures = SelectedMeasures();
  auto slot = std::make_shared<TempoDialog*>(nullptr);
  *slot = TempoDialog::Create(Confirmation<TempoDialog>(slot, life_,
                                                        [this, measures](const TempoDialog& dialog) {
                                                          SheetStaticMethods::ChangeBpm(measures, dialog, *selections,
                                                                                        *scoreObject);
                                                        }),
                              ReferenceMeasure(measures).Bpm);
}

void ContextMenuActions::ChangeClef() {
  if (!NeedsSelection()) return;
  // The dialog starts from staff 0 even when the selection lies on another staff.
  const std::vector<int> measures = SelectedMeasures();
  auto slot = std::make_shared<ClefDialog*>(nullptr);
  *slot = ClefDialog::Create(Confirmation<ClefDialog>(slot, life_,
                                                      [this, measures](const ClefDialog& dialog) {
                                                        SheetStaticMethods::ChangeClef(measures, dialog, *selections,
                                                                                       *scoreObject, -1);
                                                      }),
                             ReferenceMeasure(measures));
}

void ContextMenuActions::ChangeKeySignature() {
  if (!NeedsSelection()) return;
  const std::vector<int> measures = SelectedMeasures();
  // Created before the callback, which copies the shared pointer; the assignment below then fills
  // the slot that both share.
  auto slot = std::make_shared<KeySignatureDialog*>(nullptr);
  *slot = KeySignatureDialog::Create(
      Confirmation<KeySignatureDialog>(slot, life_,
                                       [this, measures](const KeySignatureDialog& dialog) {
                                         SheetStaticMethods::ChangeKeySignature(measures, dialog, *selections, *scoreObject);
                                       }),
      ReferenceMeasure(measures));
}

}  // namespace melodeck
