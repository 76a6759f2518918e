/*
 * Builds a one-button message dialog from its template; text, label and button visibility are set
 * only where the template supplies the reference.
 */
#include "framework/dialogs/InformationDialog.h"

#include "engine/ui/Text.h"

namespace melodeck {

InformationDialog* InformationDialog::Create(const std::string& text, const std::optional<std::string>& confirmText, const Action& onConfirm,
                                             const std::optional<Action>& onCancel, bool disableButtons) {
  auto* d = Dialog::Create<InformationDialog>(TemplatePath, onConfirm, onCancel.value_or(onConfirm));
  if (d->dialogText) d->dialogText->set_text(text);
  // An empty confirmText counts as given and leaves the label blank; only an absent one asks
  // GetDefaultConfirmText.
  if (d->confirmLabel) d->confirmLabel->set_text(confirmText ? *confirmText : (GetDefaultConfirmText ? GetDefaultConfirmText() : std::string()));
  if (disableButtons && d->buttonsParent) d->buttonsParent->SetActive(false);
  return d;
}

}  // namespace melodeck
