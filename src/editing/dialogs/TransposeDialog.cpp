/*
 * Opens a dialog that asks for a number of semitones and names the resulting keys as the number
 * changes. Create stores the starting key in a major and a minor form, then ties the spinner to
 * UpdateLabel, which recomputes the shared fifths and rewrites the label.
 */
#include "editing/dialogs/TransposeDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/NumberSpinner.h"
#include "score/KeySignatureLocalizedExtensions.h"

namespace melodeck {

engine::GameObject* TransposeDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<TransposeDialog>(parent, "Transpose Dialog", parts, column);
  d->DialogTransform = column;
  DialogKit::AddTitle(*column, "transpose-title");
  d->keySignatureFullName = DialogKit::AddText(*column, "Key Names", DialogLook::BodySize, DialogLook::TextColor, engine::FontStyle::Bold,
                                               engine::HorizontalAlignment::Center);
  DialogKit::AddCaption(*column, "transpose-caption");
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

TransposeDialog* TransposeDialog::Create(const KeySignature& keySignature, const Action& onConfirm) {
  auto* d = Dialog::Create<TransposeDialog>(TemplatePath, onConfirm, {}, true, 1);
  // Both forms keep the same fifths, because the mode alone does not tell them apart in the
  // signature: with 0 fifths they are C major and A minor.
  d->keySignatureMajor_ = KeySignature(KeySignatureMode::Major, keySignature.Fifths);
  d->keySignatureMinor_ = KeySignature(KeySignatureMode::Minor, keySignature.Fifths);
  d->initialSemitone_ = keySignature.FifthsToSemitone();
  d->spinner_ = SpinnerWidgets::CreateNumberSpinner(*d->DialogTransform, 2);
  engine::Ref<TransposeDialog> self(d);
  // Every shown count, from buttons, holding, typing or wrapping, renews the keys.
  d->spinner_->OnValueChanged = [self](int count) {
    if (self) self->UpdateLabel(count);
  };
  // The spinner opens on 1 and runs from -12 to 12. Its step functions jump over 0: up from -1
  // gives 1 and down from 1 gives -1. The change handler is set first, so that a value reported
  // during Setup also reaches the label.
  d->spinner_->Setup(
      1, -12, 12, [](int count) { return count == -1 ? 1 : count + 1; }, [](int count) { return count == 1 ? -1 : count - 1; });
  return d;
}

void TransposeDialog::UpdateLabel(int count) {
  // Counts are applied to the original key's semitone, not to the key shown last, so stepping back
  // and forth does not add up.
  const int fifths = KeySignature::CalculateKeySignatureFifthsForTranspose(initialSemitone_, count);
  keySignatureMajor_.Fifths = fifths;
  keySignatureMinor_.Fifths = fifths;
  if (keySignatureFullName) {
    keySignatureFullName->set_text(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(keySignatureMajor_) + " / " +
                                   KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(keySignatureMinor_));
  }
}

int TransposeDialog::NSemitonesToTranspose() const { return spinner_ ? spinner_->CurrentNumber() : 0; }

}  // namespace melodeck
