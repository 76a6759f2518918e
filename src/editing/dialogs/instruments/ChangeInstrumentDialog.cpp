/*
 * Opens a scrollable list of library instruments and passes the picked one to the caller on
 * confirm. Create opens the dialog, hooks up the confirm handler and calls SetupDialog, which
 * fills the list with rows from a pool. A press on a row goes to SelectInstrument, which moves the
 * highlight and stores the instrument that the handler later reads. While enabled, the dialog also
 * follows screen size and language changes.
 */
#include "editing/dialogs/instruments/ChangeInstrumentDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/instruments/InstrumentExtensions.h"
#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/InstrumentRows.h"
#include "editing/dialogs/instruments/LibraryInstrumentView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "framework/Language.h"

namespace melodeck {

engine::GameObject* ChangeInstrumentDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<ChangeInstrumentDialog>(parent, "Change Instrument Dialog", parts, column);
  DialogKit::AddTitle(*column, "change-instrument-title");
  // Title, buttons, paddings and spacing take the rest of the card.
  auto list = DialogKit::AddScrollList(*column, "Instruments", DialogKit::ListHeight(160, 200, 520));
  d->content = list.content;
  d->scrollRectSlider = list.scrollRect->verticalScrollbar;
  // SetupDialog dereferences this for each row, so it has to be set before the list is filled.
  d->instrumentFamilySprites = InstrumentFamilySprites::Drawn(static_cast<int>(InstrumentRows::PictureSize));
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

ChangeInstrumentDialog* ChangeInstrumentDialog::Create(const std::function<void(PartInstrumentType)>& onConfirm, const Action& onCancel) {
  // No confirm action is passed here, because the caller's handler takes the instrument and so
  // needs the dialog itself; it is added below through a Ref.
  auto* d = Dialog::Create<ChangeInstrumentDialog>(TemplatePath, {}, onCancel, true, 1);
  engine::Ref<ChangeInstrumentDialog> self(d);
  if (onConfirm) {
    d->OnConfirm.Add([self, onConfirm] {
      if (self) onConfirm(self->instrument_);
    });
  }
  d->SetupDialog();
  return d;
}

void ChangeInstrumentDialog::SetupDialog() {
  engine::Ref<engine::RectTransform> parent = content;
  // The three functions create a row under the content, show a row taken from the pool and hide
  // one given back.
  libraryInstrumentViewPool_ = std::make_unique<Functional::ObjectPool<LibraryInstrumentView*>>(
      [parent] {
        return engine::Templates::Instantiate(LibraryInstrumentView::TemplatePath, parent.get())->GetComponent<LibraryInstrumentView>();
      },
      [](LibraryInstrumentView* row) { row->gameObject().SetActive(true); },
      [](LibraryInstrumentView* row) { row->gameObject().SetActive(false); });
  // Rows already on show go back to the pool first, so that filling the list again reuses them.
  for (auto* row : libraryInstrumentViews_) libraryInstrumentViewPool_->Add(row);
  libraryInstrumentViews_.clear();
  int index = 0;
  for (Instrument instrument : InstrumentExtensions::LibraryInstruments(false)) {
    LibraryInstrumentView* row = libraryInstrumentViewPool_->Get();
    row->transform().SetParent(content.get(), false);
    // This changes only where the row appears. Its index stays its place in the library order: a
    // SolfegeVoice row at index 5 is shown first but still selects 5.
    if (instrument == Instrument::SolfegeVoice) row->transform().SetAsFirstSibling();
    else row->transform().SetAsLastSibling();
    libraryInstrumentViews_.push_back(row);
    row->Show(instrument, *instrumentFamilySprites);
    engine::Ref<ChangeInstrumentDialog> self(this);
    // The index is captured by value, so each row keeps its own number while the loop counts on.
    row->Setup([self, index] {
      if (self) self->SelectInstrument(index);
    });
    ++index;
  }
  StartRoutine(ResetScroll(this));
  Resize(DialogKit::ScreenAspectRatio());
}

engine::Routine ChangeInstrumentDialog::ResetScroll(engine::Ref<ChangeInstrumentDialog> self) {
  // The scrollbar is set only after three frames. The dialog may be closed in that time, so the
  // routine holds a Ref and checks it afterwards.
  for (int frame = 0; frame < 3; ++frame) co_yield nullptr;
  if (self && self->scrollRectSlider) self->scrollRectSlider->set_value(1);
}

void ChangeInstrumentDialog::SelectInstrument(int index) {
  if (index < 0 || index >= static_cast<int>(libraryInstrumentViews_.size())) return;
  // The old row is cleared before the new one is marked, so pressing the selected row again leaves
  // it selected.
  if (selectedInstrumentView_) selectedInstrumentView_->SetSelected(SelectionType::Normal);
  LibraryInstrumentView* row = libraryInstrumentViews_[static_cast<size_t>(index)];
  selectedInstrumentView_ = row;
  row->SetSelected(SelectionType::Selected);
  // The cast carries the number over unchanged, so library instruments must have the same values
  // in both enums.
  instrument_ = static_cast<PartInstrumentType>(row->Instrument);
}

void ChangeInstrumentDialog::Resize(float aspectRatio) {
  // Only the width follows the aspect ratio; the height is kept. Nothing happens when
  // DialogTransform is empty or not a RectTransform.
  if (auto* panel = dynamic_cast<engine::RectTransform*>(DialogTransform.get())) {
    panel->set_sizeDelta({DialogKit::ResizingWidth(aspectRatio, NarrowWidth, WideWidth), panel->sizeDelta().y});
  }
}

void ChangeInstrumentDialog::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args) { Resize(args.AspectRatio); }

void ChangeInstrumentDialog::OnLanguageChanged() {
  for (auto* row : libraryInstrumentViews_) {
    if (row->gameObject().activeSelf()) row->ShowName();
  }
}

void ChangeInstrumentDialog::OnEnable() {
  ScreenManager::ScreenSizeChanged.Add(Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &ChangeInstrumentDialog::OnScreenSizeChanged));
  Language::OnLanguageChanged.Add(Callback<void()>::Bind(this, &ChangeInstrumentDialog::OnLanguageChanged));
}

void ChangeInstrumentDialog::OnDisable() {
  // Remove gets a newly bound callback, which has to match the one added in OnEnable by object and
  // method. Keep the two pairs in step.
  ScreenManager::ScreenSizeChanged.Remove(Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &ChangeInstrumentDialog::OnScreenSizeChanged));
  Language::OnLanguageChanged.Remove(Callback<void()>::Bind(this, &ChangeInstrumentDialog::OnLanguageChanged));
}

}  // namespace melodeck
