/*
 * Runs the dialog over one score. Clicking a row selects a library instrument, a part or a staff,
 * SetButtons enables the operations that fit it, and an operation edits score_, appends the
 * returned record to changes_ and brings the rows into line. scoreInstrumentViews_ runs parallel
 * to score_->Parts, and a part row's Staves to that part's staves, so a row's position is the
 * index passed to the score. Rows come from pools and are used again, so a row's selection and
 * dialog handlers have to be dropped when it goes back.
 */
#include "editing/dialogs/StavesDialog.h"

#include <algorithm>

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/instruments/ChangeInstrumentDialog.h"
#include "editing/dialogs/instruments/InstrumentExtensions.h"
#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/InstrumentsLocalizedExtensions.h"
#include "editing/dialogs/instruments/LibraryInstrumentView.h"
#include "editing/dialogs/instruments/ScoreInstrumentStaffView.h"
#include "editing/dialogs/instruments/ScoreInstrumentView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/ui/AwesomeToggle.h"
#include "score/PartInstrumentTypeExtensions.h"

namespace melodeck {

// The confirm handler is added after the dialog exists because it reads changes_ from the dialog
// itself, at the moment of confirming, so it hands over the records gathered up to then, in the
// order the operations ran.
StavesDialog* StavesDialog::Create(const ScorePtr& score, const ChangesAction& onConfirm, const Action& onCancel,
                                   bool isComingFromCreationDialog) {
  auto* d = Dialog::Create<StavesDialog>(TemplatePath, {}, onCancel, true, 1);
  engine::Ref<StavesDialog> self(d);
  if (onConfirm) {
    d->OnConfirm.Add([self, onConfirm] {
      if (self) onConfirm(self->changes_);
    });
  }
  // Must be set before SetupDialog: the first fill of the score list already chooses its clefs by
  // this flag.
  d->isComingFromCreationDialog_ = isComingFromCreationDialog;
  d->SetupDialog(score);
  return d;
}

// Pools come first because both list builders take rows from them. The switches are brought into
// line last, when the part rows they summarise exist.
void StavesDialog::SetupDialog(const ScorePtr& score) {
  score_ = score;
  // Read before the first EvaluateConfirmButton, which may grey the label. Read later, the grey
  // could be remembered as the normal colour and put back on enabling.
  if (confirmButtonText) confirmLabelColor_ = confirmButtonText->color();
  BuildPools();
  engine::Ref<StavesDialog> self(this);
  // The handler tests its Ref on each click, so a click that arrives after the dialog is gone does
  // nothing. A button absent from the template is skipped.
  auto bind = [self](engine::Button* button, void (StavesDialog::*operation)()) {
    if (button == nullptr) return;
    button->onClick.AddListener([self, operation] {
      if (self) (self.get()->*operation)();
    });
  };
  bind(addInstrumentButton.get(), &StavesDialog::AddInstrument);
  bind(removeButton.get(), &StavesDialog::RemoveInstrument);
  bind(reorderUpButton.get(), &StavesDialog::MoveUpInstrument);
  bind(reorderDownButton.get(), &StavesDialog::MoveDownInstrument);
  bind(changeInstrumentButton.get(), &StavesDialog::ChangeInstrument);
  bind(addStaffButton.get(), &StavesDialog::AddNewStaff);
  CreateLibraryInstrumentList(false);
  CreateScoreInstrumentList();
  if (unmutedToggleAllInstruments) {
    unmutedToggleAllInstruments->onValueChanged.AddListener([self](bool isOn) {
      if (!self) return;
      for (auto* row : self->scoreInstrumentViews_) row->SetIsUnmuted(isOn);
    });
  }
  if (visibleToggleAllInstruments) {
    visibleToggleAllInstruments->onValueChanged.AddListener([self](bool isOn) {
      if (!self) return;
      for (auto* row : self->scoreInstrumentViews_) row->SetIsVisible(isOn);
    });
  }
  // Without their change handlers: opening the dialog mutes and hides nothing.
  SetAllPartsTogglesFromRows();
  StartRoutine(ResetScroll(this));
  // Nothing is selected yet, so no operation has a target until the first click on a row.
  SetAllButtons(false);
  Resize(DialogKit::ScreenAspectRatio());
}

// Each pool gets a factory, a step for taking a row out and a step for putting it back. Library
// rows are only switched on and off, while part and staff rows also change parent.
void StavesDialog::BuildPools() {
  engine::Ref<engine::RectTransform> original = contentOriginal, inScore = contentInScore, deactivated = contentDeactivated;
  libraryInstrumentViewPool_ = std::make_unique<Functional::ObjectPool<LibraryInstrumentView*>>(
      [original] {
        return engine::Templates::Instantiate(LibraryInstrumentView::TemplatePath, original.get())->GetComponent<LibraryInstrumentView>();
      },
      [](LibraryInstrumentView* row) { row->gameObject().SetActive(true); },
      [](LibraryInstrumentView* row) { row->gameObject().SetActive(false); });
  auto show = [inScore](engine::Component* row) {
    row->transform().SetParent(inScore.get(), false);
    row->gameObject().SetActive(true);
  };
  // Returned rows leave contentInScore, so the sibling positions there stay equal to the part
  // indexes. The move operations rely on that when they call SetSiblingIndex.
  auto hide = [deactivated](engine::Component* row) {
    row->transform().SetParent(deactivated.get(), false);
    row->gameObject().SetActive(false);
  };
  scoreInstrumentViewPool_ = std::make_unique<Functional::ObjectPool<ScoreInstrumentView*>>(
      [inScore] {
        return engine::Templates::Instantiate(ScoreInstrumentView::TemplatePath, inScore.get())->GetComponent<ScoreInstrumentView>();
      },
      show, hide);
  scoreInstrumentStaffViewPool_ = std::make_unique<Functional::ObjectPool<ScoreInstrumentStaffView*>>(
      [inScore] {
        return engine::Templates::Instantiate(ScoreInstrumentStaffView::TemplatePath, inScore.get())
            ->GetComponent<ScoreInstrumentStaffView>();
      },
      show, hide);
}

// Returns the current rows to the pool and takes one for each instrument. Moving each row to the
// end in turn gives the list its order, whatever order the pool hands rows out in.
void StavesDialog::CreateLibraryInstrumentList(bool showAll) {
  for (auto* row : libraryInstrumentViews_) libraryInstrumentViewPool_->Add(row);
  libraryInstrumentViews_.clear();
  engine::Ref<StavesDialog> self(this);
  int index = 0;
  for (Instrument instrument : InstrumentExtensions::LibraryInstruments(showAll)) {
    LibraryInstrumentView* row = libraryInstrumentViewPool_->Get();
    row->transform().SetParent(contentOriginal.get(), false);
    // Only the place on screen changes, not the index. With A, B and SolfegeVoice supplied in that
    // order, the screen shows SolfegeVoice, A, B, while SolfegeVoice keeps index 2 in
    // libraryInstrumentViews_ and in its click handler.
    if (instrument == Instrument::SolfegeVoice) row->transform().SetAsFirstSibling();
    else row->transform().SetAsLastSibling();
    libraryInstrumentViews_.push_back(row);
    row->Show(instrument, *instrumentFamilySprites);
    row->Setup([self, index] {
      if (self) self->SelectLibraryRow(index);
    });
    ++index;
  }
}

// Rebuilds all part and staff rows from score_. Used at opening and after changes that are simpler
// to show afresh than to patch: deleting a part and changing an instrument.
void StavesDialog::CreateScoreInstrumentList() {
  // A selected part or staff row is about to be pooled and may come back as another part, so the
  // selection must go first. A library selection is untouched by the rebuild and stays.
  if (selectedInstrumentView_ && !isSelectedInFullInstrumentsList_) ClearSelection();
  const auto visibleHandler = Callback<void()>::Bind(this, &StavesDialog::OnPartRowVisibleChanged);
  const auto unmutedHandler = Callback<void()>::Bind(this, &StavesDialog::OnPartRowUnmutedChanged);
  for (auto* row : scoreInstrumentViews_) {
    // Staff rows have their own pool, so they are handed back before the part row forgets them.
    // The handlers come off too, since AddPartRow adds them again and a reused row would otherwise
    // report each switch twice.
    for (auto& staffRow : row->Staves) {
      if (staffRow) scoreInstrumentStaffViewPool_->Add(staffRow.get());
    }
    row->Staves.clear();
    row->OnVisibleToggleValueChanged.Remove(visibleHandler);
    row->OnUnmutedToggleValueChanged.Remove(unmutedHandler);
    scoreInstrumentViewPool_->Add(row);
  }
  scoreInstrumentViews_.clear();
  for (int i = 0; i < static_cast<int>(score_->Parts.size()); ++i) {
    const PartPtr& part = score_->Parts[static_cast<size_t>(i)];
    // In creation mode the label is the instrument's default clef. Otherwise it is the clef of the
    // staff's first measure, or treble for a staff without measures.
    AddPartRow(i, [this, &part](int staffIndex) {
      if (isComingFromCreationDialog_) return DefaultClef(part->Instrument, staffIndex);
      const StaffPtr& staff = part->Staves[static_cast<size_t>(staffIndex)];
      return staff->Measures.empty() ? ClefType::Treble : staff->Measures.front()->Clef.ClefType;
    });
  }
}

// Expects the part to be in score_ already and its index to equal the current number of rows,
// because the row is appended. staffClef is called once per staff and is not kept, so it may
// capture the caller's locals by reference.
ScoreInstrumentView* StavesDialog::AddPartRow(int partIndex, const std::function<ClefType(int)>& staffClef) {
  const PartPtr& part = score_->Parts[static_cast<size_t>(partIndex)];
  ScoreInstrumentView* row = scoreInstrumentViewPool_->Get();
  row->transform().SetParent(contentInScore.get(), false);
  row->transform().SetAsLastSibling();
  scoreInstrumentViews_.push_back(row);
  // The switches are set up before the dialog's handlers are added below, so filling a row does
  // not call back into the dialog while the list is half built.
  row->SetupToggles(part);
  const auto instrument = static_cast<Instrument>(part->Instrument);
  row->Show(instrument, part->Name.empty() ? InstrumentsLocalizedExtensions::ToLocalizedName(instrument) : part->Name,
            *instrumentFamilySprites);
  row->OnVisibleToggleValueChanged.Add(Callback<void()>::Bind(this, &StavesDialog::OnPartRowVisibleChanged));
  row->OnUnmutedToggleValueChanged.Add(Callback<void()>::Bind(this, &StavesDialog::OnPartRowUnmutedChanged));
  BindPartRowClick(*row, partIndex);
  for (int j = 0; j < static_cast<int>(part->Staves.size()); ++j) {
    ScoreInstrumentStaffView* staffRow = TakeStaffRow(*row);
    staffRow->transform().SetAsLastSibling();
    row->Staves.emplace_back(staffRow);
    staffRow->Show(instrument, staffClef(j), *instrumentFamilySprites);
  }
  BindStaffRowClicks(*row);
  return row;
}

// The pool shows a staff row under contentInScore. It is moved under its part's StavesParent here,
// before callers place it by sibling index, which counts within that parent.
ScoreInstrumentStaffView* StavesDialog::TakeStaffRow(ScoreInstrumentView& partRow) {
  ScoreInstrumentStaffView* staffRow = scoreInstrumentStaffViewPool_->Get();
  staffRow->transform().SetParent(partRow.StavesParent.get(), false);
  staffRow->gameObject().SetActive(true);
  staffRow->Setup(&partRow);
  return staffRow;
}

// The handler carries the index it was bound with, so a part row must be bound again whenever its
// position changes.
void StavesDialog::BindPartRowClick(ScoreInstrumentView& row, int index) {
  engine::Ref<StavesDialog> self(this);
  row.Setup([self, index] {
    if (self) self->SelectPartRow(index);
  });
}

// Handlers hold the part row itself and the staff's index, so moving a whole part needs no
// rebinding here. Inserting, removing or swapping staves does, as j would then point at a
// neighbour.
void StavesDialog::BindStaffRowClicks(ScoreInstrumentView& partRow) {
  engine::Ref<StavesDialog> self(this);
  engine::Ref<ScoreInstrumentView> part(&partRow);
  for (int j = 0; j < static_cast<int>(partRow.Staves.size()); ++j) {
    partRow.Staves[static_cast<size_t>(j)]->Setup([self, part, j] {
      if (self && part) self->SelectStaffRow(part.get(), j);
    });
  }
}

// An index outside the instrument's default staves falls back to 0: with two default staves, index
// 3 gives the clef of the first. The instrument must have at least one default staff.
ClefType StavesDialog::DefaultClef(PartInstrumentType instrument, int staffIndex) {
  const auto staves = PartInstrumentTypeExtensions::ToStavesInfo(instrument);
  const size_t index = staffIndex >= 0 && static_cast<size_t>(staffIndex) < staves.size() ? static_cast<size_t>(staffIndex) : 0;
  return staves[index].Clef.ClefType;
}

// The old row is reset before the new one is marked, so selecting the same row again leaves it
// marked.
void StavesDialog::Select(InstrumentViewBase* row, bool isLibraryRow) {
  if (selectedInstrumentView_) selectedInstrumentView_->SetSelected(SelectionType::Normal);
  selectedInstrumentView_ = row;
  isSelectedInFullInstrumentsList_ = isLibraryRow;
  if (row != nullptr) row->SetSelected(SelectionType::Selected);
}

void StavesDialog::SelectLibraryRow(int index) {
  if (index < 0 || index >= static_cast<int>(libraryInstrumentViews_.size())) return;
  Select(libraryInstrumentViews_[static_cast<size_t>(index)], true);
  SetButtons();
}

void StavesDialog::SelectPartRow(int index) {
  if (index < 0 || index >= static_cast<int>(scoreInstrumentViews_.size())) return;
  Select(scoreInstrumentViews_[static_cast<size_t>(index)], false);
  SetButtons();
}

void StavesDialog::SelectStaffRow(ScoreInstrumentView* partRow, int index) {
  if (partRow == nullptr || index < 0 || index >= static_cast<int>(partRow->Staves.size())) return;
  Select(partRow->Staves[static_cast<size_t>(index)].get(), false);
  SetButtons();
}

// Leaves the operation buttons as they are. Callers follow it with a new selection or with
// SetAllButtons(false).
void StavesDialog::ClearSelection() {
  if (selectedInstrumentView_) selectedInstrumentView_->SetSelected(SelectionType::Normal);
  selectedInstrumentView_ = nullptr;
  isSelectedInFullInstrumentsList_ = false;
}

// Gives -1 for a selected staff row as well, since only part rows are in the searched list. The
// operations use this to try the part case first and then the staff case.
int StavesDialog::SelectedPartIndex() const {
  if (!selectedInstrumentView_ || isSelectedInFullInstrumentsList_) return -1;
  auto it = std::find(scoreInstrumentViews_.begin(), scoreInstrumentViews_.end(), selectedInstrumentView_.get());
  return it == scoreInstrumentViews_.end() ? -1 : static_cast<int>(it - scoreInstrumentViews_.begin());
}

// Null for a part row or a library row. The flag is tested first, so the cast only has to tell
// part rows from staff rows.
ScoreInstrumentStaffView* StavesDialog::SelectedStaffRow() const {
  if (!selectedInstrumentView_ || isSelectedInFullInstrumentsList_) return nullptr;
  return dynamic_cast<ScoreInstrumentStaffView*>(selectedInstrumentView_.get());
}

void StavesDialog::SetAllButtons(bool on) {
  for (auto* button : {addInstrumentButton.get(), removeButton.get(), reorderUpButton.get(), reorderDownButton.get(),
                       changeInstrumentButton.get(), addStaffButton.get()}) {
    if (button != nullptr) button->set_interactable(on);
  }
}

// Works out all six states from the selection, starting from off, so a selection that matches no
// case disables everything. Needed after each change of selection, order or count.
void StavesDialog::SetButtons() {
  bool add = false, remove = false, up = false, down = false, change = false, addStaff = false;
  const bool free = !isComingFromCreationDialog_;
  const int parts = static_cast<int>(scoreInstrumentViews_.size());
  if (selectedInstrumentView_ && isSelectedInFullInstrumentsList_) {
    add = true;
  } else if (const int i = SelectedPartIndex(); i >= 0) {
    const int staves = static_cast<int>(scoreInstrumentViews_[static_cast<size_t>(i)]->Staves.size());
    // The last part cannot be removed. With 3 parts and i = 0, remove and down are on and up is
    // off; with i = 2, down is off because 2 < 2 fails.
    remove = parts > 1;
    up = i > 0;
    down = i < parts - 1;
    change = true;
    addStaff = staves < MaxStaves && free;
  } else if (ScoreInstrumentStaffView* staffRow = SelectedStaffRow(); staffRow != nullptr && staffRow->parentObject) {
    const int staves = static_cast<int>(staffRow->parentObject->Staves.size());
    const int j = staffRow->GetIndexInParent();
    // A staff needs a sibling to be removable, and creation mode allows no staff operations. With
    // 2 staves and j = 1, remove, up and add staff are on and down is off.
    remove = staves > 1 && free;
    up = j > 0 && free;
    down = j >= 0 && j < staves - 1 && free;
    addStaff = staves < MaxStaves && free;
  }
  auto set = [](const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->set_interactable(on);
  };
  set(addInstrumentButton, add);
  set(removeButton, remove);
  set(reorderUpButton, up);
  set(reorderDownButton, down);
  set(changeInstrumentButton, change);
  set(addStaffButton, addStaff);
}

// Works only on a library row, which stays selected, so pressing the button again adds the same
// instrument once more.
void StavesDialog::AddInstrument() {
  if (!selectedInstrumentView_ || !isSelectedInFullInstrumentsList_) return;
  auto* libraryRow = dynamic_cast<LibraryInstrumentView*>(selectedInstrumentView_.get());
  if (libraryRow == nullptr) return;
  const auto instrument = static_cast<PartInstrumentType>(libraryRow->Instrument);
  changes_.push_back(score_->AddPart(instrument, -1));
  // AddPart was given -1 and the new part is looked up as the last one, matching the row that
  // AddPartRow appends. The clef comes from the instrument's defaults rather than from measures.
  AddPartRow(static_cast<int>(score_->Parts.size()) - 1, [instrument](int staffIndex) { return DefaultClef(instrument, staffIndex); });
  EvaluateConfirmButton();
}

// Deletes the selected part or staff and moves the selection to a neighbour, so the button can be
// pressed repeatedly. A lone part, or the lone staff of a part, is left in place without a record.
void StavesDialog::RemoveInstrument() {
  if (const int i = SelectedPartIndex(); i >= 0) {
    if (score_->Parts.size() < 2) return;
    changes_.push_back(score_->DeletePart(i));
    CreateScoreInstrumentList();
    // The row that moved into the gap is selected, or the new last one. Of 3 parts, deleting 0
    // selects 0 again; deleting 2 leaves 2 rows, 2 < 2 fails and 1 is selected.
    SelectPartRow(i < static_cast<int>(scoreInstrumentViews_.size()) ? i : i - 1);
  } else if (ScoreInstrumentStaffView* staffRow = SelectedStaffRow(); staffRow != nullptr && staffRow->parentObject) {
    ScoreInstrumentView* partRow = staffRow->parentObject.get();
    const int j = staffRow->GetIndexInParent();
    const auto it = std::find(scoreInstrumentViews_.begin(), scoreInstrumentViews_.end(), partRow);
    if (j < 0 || it == scoreInstrumentViews_.end() || partRow->Staves.size() < 2) return;
    const int p = static_cast<int>(it - scoreInstrumentViews_.begin());
    changes_.push_back(score_->DeleteStaff(p, j));
    // The score was edited first, while j still named the same staff on both sides. The row is
    // then cut off from its part and from the selection before pooling, so the SelectStaffRow call
    // below does not touch a pooled row.
    partRow->Staves.erase(partRow->Staves.begin() + j);
    staffRow->SetSelected(SelectionType::Normal);
    staffRow->parentObject = nullptr;
    selectedInstrumentView_ = nullptr;
    scoreInstrumentStaffViewPool_->Add(staffRow);
    BindStaffRowClicks(*partRow);
    SelectStaffRow(partRow, j < static_cast<int>(partRow->Staves.size()) ? j : j - 1);
  } else {
    return;
  }
  SetButtons();
  SetAllPartsTogglesFromRows();
}

// Swaps the selected part or staff with the one before it in the score, on screen and in the row
// list. The selection refers to the row, not to an index, so it follows the move.
void StavesDialog::MoveUpInstrument() {
  if (const int i = SelectedPartIndex(); i >= 0) {
    if (i == 0) return;
    changes_.push_back(score_->ReorderPart(i, i - 1));
    ScoreInstrumentView* moved = scoreInstrumentViews_[static_cast<size_t>(i)];
    ScoreInstrumentView* passed = scoreInstrumentViews_[static_cast<size_t>(i - 1)];
    moved->transform().SetSiblingIndex(i - 1);
    // Both rows changed position, so both handlers need new indexes. Moving part 2 up binds it to
    // 1 and the passed row to 2.
    BindPartRowClick(*moved, i - 1);
    BindPartRowClick(*passed, i);
    std::swap(scoreInstrumentViews_[static_cast<size_t>(i)], scoreInstrumentViews_[static_cast<size_t>(i - 1)]);
  } else if (ScoreInstrumentStaffView* staffRow = SelectedStaffRow(); staffRow != nullptr && staffRow->parentObject) {
    ScoreInstrumentView* partRow = staffRow->parentObject.get();
    const int j = staffRow->GetIndexInParent();
    const auto it = std::find(scoreInstrumentViews_.begin(), scoreInstrumentViews_.end(), partRow);
    if (j <= 0 || it == scoreInstrumentViews_.end()) return;
    changes_.push_back(score_->ReorderStaff(static_cast<int>(it - scoreInstrumentViews_.begin()), j, j - 1));
    staffRow->transform().SetSiblingIndex(j - 1);
    std::swap(partRow->Staves[static_cast<size_t>(j)], partRow->Staves[static_cast<size_t>(j - 1)]);
    BindStaffRowClicks(*partRow);
  } else {
    return;
  }
  SetButtons();
}

// Mirror of MoveUpInstrument: the last part or staff stays where it is and adds no record.
void StavesDialog::MoveDownInstrument() {
  if (const int i = SelectedPartIndex(); i >= 0) {
    if (i >= static_cast<int>(scoreInstrumentViews_.size()) - 1) return;
    changes_.push_back(score_->ReorderPart(i, i + 1));
    ScoreInstrumentView* moved = scoreInstrumentViews_[static_cast<size_t>(i)];
    ScoreInstrumentView* passed = scoreInstrumentViews_[static_cast<size_t>(i + 1)];
    moved->transform().SetSiblingIndex(i + 1);
    BindPartRowClick(*moved, i + 1);
    BindPartRowClick(*passed, i);
    std::swap(scoreInstrumentViews_[static_cast<size_t>(i)], scoreInstrumentViews_[static_cast<size_t>(i + 1)]);
  } else if (ScoreInstrumentStaffView* staffRow = SelectedStaffRow(); staffRow != nullptr && staffRow->parentObject) {
    ScoreInstrumentView* partRow = staffRow->parentObject.get();
    const int j = staffRow->GetIndexInParent();
    const auto it = std::find(scoreInstrumentViews_.begin(), scoreInstrumentViews_.end(), partRow);
    // The last staff has no successor to swap with: with 3 staves, j = 2 fails the 2 >= 2 test and
    // returns, while j = 1 swaps with 2.
    if (j < 0 || j >= static_cast<int>(partRow->Staves.size()) - 1 || it == scoreInstrumentViews_.end()) return;
    changes_.push_back(score_->ReorderStaff(static_cast<int>(it - scoreInstrumentViews_.begin()), j, j + 1));
    staffRow->transform().SetSiblingIndex(j + 1);
    std::swap(partRow->Staves[static_cast<size_t>(j)], partRow->Staves[static_cast<size_t>(j + 1)]);
    BindStaffRowClicks(*partRow);
  } else {
    return;
  }
  SetButtons();
}

// Opens the instrument chooser for a selected part. The score is changed only in the callback,
// when an instrument is chosen.
void StavesDialog::ChangeInstrument() {
  if (SelectedPartIndex() < 0) return;
  engine::Ref<StavesDialog> self(this);
  ChangeInstrumentDialog::Create(
      [self](PartInstrumentType instrument) {
        if (!self) return;
        // Looked up again, because the selection may differ from the one at opening or be gone by
        // the time the choice arrives.
        const int i = self->SelectedPartIndex();
        if (i < 0) return;
        self->changes_.push_back(self->score_->ChangeInstrument(i, instrument));
        // The rebuild takes name, picture and staves from the changed part and drops the
        // selection, so the buttons are switched off until another row is clicked.
        self->CreateScoreInstrumentList();
        self->ClearSelection();
        self->SetAllButtons(false);
      },
      {});
}

// Adds a treble staff at the end of a selected part, or right below a selected staff. A part that
// already has MaxStaves staves is left alone.
void StavesDialog::AddNewStaff() {
  const StaffInfo info{Clef(ClefType::Treble, 0), KeySignature(KeySignatureMode::Major, 0)};
  if (const int p = SelectedPartIndex(); p >= 0) {
    ScoreInstrumentView* partRow = scoreInstrumentViews_[static_cast<size_t>(p)];
    if (static_cast<int>(partRow->Staves.size()) >= MaxStaves) return;
    ScoreInstrumentStaffView* staffRow = TakeStaffRow(*partRow);
    staffRow->transform().SetAsLastSibling();
    partRow->Staves.emplace_back(staffRow);
    staffRow->Show(partRow->Instrument, info.Clef.ClefType, *instrumentFamilySprites);
    BindStaffRowClicks(*partRow);
    // -1 goes with the row placed last above.
    changes_.push_back(score_->AddStaff(info, p, -1));
  } else if (ScoreInstrumentStaffView* selected = SelectedStaffRow(); selected != nullptr && selected->parentObject) {
    ScoreInstrumentView* partRow = selected->parentObject.get();
    const int j = selected->GetIndexInParent();
    const auto it = std::find(scoreInstrumentViews_.begin(), scoreInstrumentViews_.end(), partRow);
    if (j < 0 || it == scoreInstrumentViews_.end() || static_cast<int>(partRow->Staves.size()) >= MaxStaves) return;
    ScoreInstrumentStaffView* staffRow = TakeStaffRow(*partRow);
    // The row list, the sibling order and the score all use j + 1. With 2 staves and j = 0 the new
    // staff becomes 1 and the old 1 becomes 2, hence the rebinding of the clicks.
    partRow->Staves.emplace(partRow->Staves.begin() + j + 1, staffRow);
    staffRow->transform().SetSiblingIndex(j + 1);
    staffRow->Show(partRow->Instrument, info.Clef.ClefType, *instrumentFamilySprites);
    BindStaffRowClicks(*partRow);
    changes_.push_back(score_->AddStaff(info, static_cast<int>(it - scoreInstrumentViews_.begin()), j + 1));
  } else {
    return;
  }
  // The buttons follow the row that stays selected.
  SetButtons();
}

void StavesDialog::OnPartRowVisibleChanged() {
  if (visibleToggleAllInstruments) {
    // Set without the callback, as the toggle's listener writes its value to every row. Hiding one
    // of three parts turns this toggle off, and with the callback the other two would be hidden
    // too.
    visibleToggleAllInstruments->SetIsOnWithoutCallback(
        std::all_of(scoreInstrumentViews_.begin(), scoreInstrumentViews_.end(), [](ScoreInstrumentView* row) { return row->IsVisible(); }));
  }
  EvaluateConfirmButton();
}

void StavesDialog::OnPartRowUnmutedChanged() {
  if (unmutedToggleAllInstruments) {
    unmutedToggleAllInstruments->SetIsOnWithoutCallback(
        std::all_of(scoreInstrumentViews_.begin(), scoreInstrumentViews_.end(), [](ScoreInstrumentView* row) { return row->IsUnmuted(); }));
  }
  EvaluateConfirmButton();
}

void StavesDialog::SetAllPartsTogglesFromRows() {
  OnPartRowVisibleChanged();
  OnPartRowUnmutedChanged();
}

// One part must be both visible and unmuted. A visible muted part beside a hidden unmuted one does
// not count, and neither does an empty list.
void StavesDialog::EvaluateConfirmButton() {
  const bool any = std::any_of(scoreInstrumentViews_.begin(), scoreInstrumentViews_.end(),
                               [](ScoreInstrumentView* row) { return row->IsVisible() && row->IsUnmuted(); });
  if (ConfirmButton) ConfirmButton->set_interactable(any);
  if (confirmButtonText) confirmButtonText->set_color(any ? confirmLabelColor_ : DisabledLabelColor);
}

// Changes the width only; the panel keeps its current height.
void StavesDialog::Resize(float aspectRatio) {
  if (auto* panel = dynamic_cast<engine::RectTransform*>(DialogTransform.get())) {
    panel->set_sizeDelta({DialogKit::ResizingWidth(aspectRatio, NarrowWidth, WideWidth), panel->sizeDelta().y});
  }
}

void StavesDialog::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args) { Resize(args.AspectRatio); }

void StavesDialog::OnLanguageChanged() {
  // Relabels the rows in place, which keeps the selection and the click handlers.
  for (auto* row : libraryInstrumentViews_) {
    if (row->gameObject().activeSelf()) row->ShowName();
  }
  for (auto* row : scoreInstrumentViews_) {
    if (row->gameObject().activeSelf()) row->ShowName(InstrumentsLocalizedExtensions::ToLocalizedName(row->Instrument));
  }
}

// Waits three frames before setting the scrollbars. The dialog may be destroyed meanwhile, so the
// routine is static, holds a Ref and tests it after the wait.
engine::Routine StavesDialog::ResetScroll(engine::Ref<StavesDialog> self) {
  for (int frame = 0; frame < 3; ++frame) co_yield nullptr;
  if (!self) co_return;
  if (self->scrollRectSliderLeft) self->scrollRectSliderLeft->set_value(1);
  if (self->scrollRectSliderRight) self->scrollRectSliderRight->set_value(1);
}

void StavesDialog::OnEnable() {
  ScreenManager::ScreenSizeChanged.Add(Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &StavesDialog::OnScreenSizeChanged));
  Language::OnLanguageChanged.Add(Callback<void()>::Bind(this, &StavesDialog::OnLanguageChanged));
}

// Removal binds the same object and methods as OnEnable, so the two lists must be kept in step. An
// entry left behind would go on calling a disabled dialog.
void StavesDialog::OnDisable() {
  ScreenManager::ScreenSizeChanged.Remove(Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &StavesDialog::OnScreenSizeChanged));
  Language::OnLanguageChanged.Remove(Callback<void()>::Bind(this, &StavesDialog::OnLanguageChanged));
}

}  // namespace melodeck
