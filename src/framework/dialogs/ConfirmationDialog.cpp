/*
 * Creates a question dialog and fills in its text, its two labels and, for a dangerous question,
 * the confirm button's fill. Parts that the template does not supply are skipped.
 */
#include "framework/dialogs/ConfirmationDialog.h"

#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

namespace {
// A given label wins, even an empty one; the hook is asked only when none was passed. With
// neither, the label is empty.
std::string Label(const std::optional<std::string>& given, const std::function<std::string()>& hook) {
  return given ? *given : (hook ? hook() : std::string());
}
}  // namespace

ConfirmationDialog* ConfirmationDialog::Create(const std::string& text, const Action& onConfirm, const Action& onCancel,
                                               const std::optional<std::string>& confirmText, const std::optional<std::string>& cancelText,
                                               ConfirmLook look) {
  auto* d = Dialog::Create<ConfirmationDialog>(TemplatePath, onConfirm, onCancel);
  if (d->questionText) d->questionText->set_text(text);
  if (d->confirmLabel) d->confirmLabel->set_text(Label(confirmText, GetDefaultConfirmText));
  if (d->cancelLabel) d->cancelLabel->set_text(Label(cancelText, GetDefaultCancelText));
  if (look == ConfirmLook::Danger && d->ConfirmButton) DialogLook::PaintDanger(*d->ConfirmButton);
  return d;
}

}  // namespace melodeck
