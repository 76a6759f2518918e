/*
 * Lets the user pick a key signature while the key's name and a preview measure follow each
 * change. Create opens the dialog, copies the measure's key into a working key and adds two
 * spinners, whose callbacks each change one half of that key and call ShowKeySignature. The result
 * is read through Mode and Fifths, which ask the spinners and not the working key. The transpose
 * switch is kept in a static, so its state carries over to the next dialog.
 */
#include "editing/dialogs/KeySignatureDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/SheetConfigSpinners.h"
#include "editing/dialogs/SheetPreview.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/TextSpinner.h"
#include "score/KeySignatureLocalizedExtensions.h"
#include "score/Measure.h"

namespace melodeck {

engine::GameObject* KeySignatureDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<KeySignatureDialog>(parent, "Key Signature Dialog", parts, column);
  d->DialogTransform = column;
  DialogKit::AddTitle(*column, "key-signature-title");
  d->sheetPreview = SheetPreview::AddPreviewArea(*column);
  d->keySignatureFullName = DialogKit::AddText(*column, "Key Name", DialogLook::BodySize, DialogLook::TextColor, engine::FontStyle::Bold,
                                               engine::HorizontalAlignment::Center);
  d->transposeToggle = DialogKit::AddSwitchRow(*column, "key-signature-transpose");
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

void KeySignatureDialog::Awake() {
  if (!transposeToggle) return;
  engine::Ref<KeySignatureDialog> self(this);
  transposeToggle->onValueChanged.AddListener([self](bool isOn) {
    if (self) self->OnTransposeToggleClick(isOn);
  });
}

KeySignatureDialog* KeySignatureDialog::Create(const Action& onConfirm, const Measure& measure) {
  auto* d = Dialog::Create<KeySignatureDialog>(TemplatePath, onConfirm, {}, true, 1);
  if (d->sheetPreview) d->sheetPreview->CreatePreviewSheet(measure);
  // The working key is a separate object, so turning the spinners does not write to the measure
  // passed in.
  d->keySignature_ = KeySignature(measure.KeySignature.Mode, measure.KeySignature.Fifths);
  // Needs no spinners, so the name and preview can show the starting key before they are made.
  d->ShowKeySignature();
  // The number is a position among the column's children: with title and preview at 0 and 1, the
  // spinners take 2 and 3 and land above the key's name. Adding a row higher up in BuildTemplate
  // means changing both.
  d->modeSpinner_ = SpinnerWidgets::CreateTextSpinner(*d->DialogTransform, 2);
  d->fifthsSpinner_ = SpinnerWidgets::CreateNumberSpinner(*d->DialogTransform, 3);
  engine::Ref<KeySignatureDialog> self(d);
  SheetConfigSpinners::ConfigKeySignatureSpinners(
      *d->modeSpinner_, *d->fifthsSpinner_, measure.KeySignature.Mode, measure.KeySignature.Fifths,
      [self](int mode) {
        if (!self) return;
        // The spinner's index is used as the enum value, here and in Mode, so its entries must be
        // in enum order.
        self->keySignature_.Mode = static_cast<KeySignatureMode>(mode);
        self->ShowKeySignature();
      },
      [self](int fifths) {
        if (!self) return;
        self->keySignature_.Fifths = fifths;
        self->ShowKeySignature();
      });
  // If this triggers the listener from Awake, it stores the same value back, so the static stays
  // as it was.
  if (d->transposeToggle) d->transposeToggle->set_isOn(doTranspose);
  return d;
}

void KeySignatureDialog::ShowKeySignature() {
  if (keySignatureFullName) keySignatureFullName->set_text(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(keySignature_));
  if (sheetPreview && sheetPreview->Measure) {
    // The preview's measure must hold the new key before the update, or the old key would be drawn
    // again.
    sheetPreview->Measure->KeySignature = keySignature_;
    sheetPreview->UpdatePreviewSheet();
  }
}

void KeySignatureDialog::OnTransposeToggleClick(bool isOn) { doTranspose = isOn; }

// Falls back to the mode of value 0 while there is no spinner, as Fifths falls back to 0.
KeySignatureMode KeySignatureDialog::Mode() const { return static_cast<KeySignatureMode>(modeSpinner_ ? modeSpinner_->CurrentIndex() : 0); }

int KeySignatureDialog::Fifths() const { return fifthsSpinner_ ? fifthsSpinner_->CurrentNumber() : 0; }

}  // namespace melodeck
