/*
 * Opens a dialog with two number spinners, one for each number of a time signature. The template
 * holds the title, captions and buttons, and Create puts the spinners between them and sets both
 * up in one call.
 */
#include "editing/dialogs/TimeSignatureDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/SheetConfigSpinners.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NumberSpinner.h"

namespace melodeck {

engine::GameObject* TimeSignatureDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<TimeSignatureDialog>(parent, "Time Signature Dialog", parts, column);
  d->DialogTransform = column;
  DialogKit::AddTitle(*column, "time-signature-title");
  DialogKit::AddCaption(*column, "time-signature-beats");
  DialogKit::AddCaption(*column, "time-signature-beat-unit");
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

TimeSignatureDialog* TimeSignatureDialog::Create(const Action& onConfirm, int upperStartValue, int lowerStartValue) {
  auto* d = Dialog::Create<TimeSignatureDialog>(TemplatePath, onConfirm, {}, true, 1);
  // The positions count rows from 0: title 0, beats caption 1, so this spinner goes in at 2. That
  // moves the beat unit caption to 3 and puts the second spinner at 4, which is why the upper one
  // must be created first.
  d->upperSpinner_ = SpinnerWidgets::CreateNumberSpinner(*d->DialogTransform, 2);
  d->lowerSpinner_ = SpinnerWidgets::CreateNumberSpinner(*d->DialogTransform, 4);
  SheetConfigSpinners::ConfigTimeSignatureSpinners(*d->upperSpinner_, *d->lowerSpinner_, upperStartValue, lowerStartValue);
  return d;
}

int TimeSignatureDialog::UpperNumber() const { return upperSpinner_ ? upperSpinner_->CurrentNumber() : 0; }
int TimeSignatureDialog::LowerNumber() const { return lowerSpinner_ ? lowerSpinner_->CurrentNumber() : 0; }

}  // namespace melodeck
