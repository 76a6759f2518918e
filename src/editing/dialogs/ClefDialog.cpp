/*
 * Lets the user pick a clef and an octave change with two spinners while a preview sheet shows the
 * result. The template holds only the title, the preview area and the buttons; Create adds the
 * spinners and fills them from the given measure. A change in either spinner rebuilds the preview
 * measure's clef from both, and the getters read the spinners directly, so no separate copy of the
 * choice is kept.
 */
#include "editing/dialogs/ClefDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/SheetConfigSpinners.h"
#include "editing/dialogs/SheetPreview.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/TextSpinner.h"
#include "score/Measure.h"

namespace melodeck {

engine::GameObject* ClefDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<ClefDialog>(parent, "Clef Dialog", parts, column);
  // Create adds the spinners to this column and dereferences it without a check, so the template
  // must set it.
  d->DialogTransform = column;
  DialogKit::AddTitle(*column, "clef-title");
  d->sheetPreview = SheetPreview::AddPreviewArea(*column);
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

ClefDialog* ClefDialog::Create(const Action& onConfirm, const Measure& measure) {
  auto* d = Dialog::Create<ClefDialog>(TemplatePath, onConfirm, {}, true, 1);
  if (d->sheetPreview) d->sheetPreview->CreatePreviewSheet(measure);
  d->clefTypeSpinner_ = SpinnerWidgets::CreateTextSpinner(*d->DialogTransform, 2);
  d->octaveChangeSpinner_ = SpinnerWidgets::CreateNumberSpinner(*d->DialogTransform, 3);
  SheetConfigSpinners::ConfigClefSpinners(*d->clefTypeSpinner_, *d->octaveChangeSpinner_, d->initialValue_, measure.Clef.ClefType,
                                          measure.Clef.OctaveChange);
  // The handlers are attached after the spinners are configured, so setting the starting values
  // does not call UpdatePreview. They hold a Ref so that a late change on a destroyed dialog is
  // ignored, and they drop the new value because UpdatePreview reads both spinners.
  engine::Ref<ClefDialog> self(d);
  auto update = [self](int) {
    if (self) self->UpdatePreview();
  };
  d->clefTypeSpinner_->OnValueChanged = update;
  d->octaveChangeSpinner_->OnValueChanged = update;
  return d;
}

void ClefDialog::UpdatePreview() {
  if (!sheetPreview || !sheetPreview->Measure) return;
  // The class needs its namespace here because the member function Clef() hides the name.
  sheetPreview->Measure->Clef = melodeck::Clef(Clef(), OctaveChange());
  sheetPreview->UpdatePreviewSheet();
}

// The spinner counts from 0 and initialValue_ is the offset to the enum: with an offset of 1,
// index 2 gives the ClefType of value 3. Without a spinner it gives the type at the offset itself.
ClefType ClefDialog::Clef() const { return static_cast<ClefType>(initialValue_ + (clefTypeSpinner_ ? clefTypeSpinner_->CurrentIndex() : 0)); }

int ClefDialog::OctaveChange() const { return octaveChangeSpinner_ ? octaveChangeSpinner_->CurrentNumber() : 0; }

}  // namespace melodeck
