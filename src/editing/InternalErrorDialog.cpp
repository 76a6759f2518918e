/*
 * Opens the internal error dialog from its template and fills in its texts. The template must be
 * registered under TemplatePath before Create is called. Each text reference is tested first, so a
 * template without one of them still gives a working dialog.
 */
#include "editing/InternalErrorDialog.h"

#include "engine/ui/Text.h"
#include "framework/Language.h"

namespace melodeck {

InternalErrorDialog* InternalErrorDialog::Create(const std::string& titleText, const std::string& questionText,
                                                 const std::string& logText, const Action& onConfirm,
                                                 const Action& onCancel, const std::optional<std::string>& confirmText,
                                                 const std::optional<std::string>& cancelText) {
  auto* dialog = Dialog::Create<InternalErrorDialog>(TemplatePath, onConfirm, onCancel, true, 1);
  if (dialog->titleText) dialog->titleText->set_text(titleText);
  if (dialog->questionText) dialog->questionText->set_text(questionText);
  if (dialog->errorLogText) dialog->errorLogText->set_text(logText);
  // Only a missing optional falls back to the translation; an empty string that was passed in is
  // shown as it is.
  if (dialog->confirmLabel) dialog->confirmLabel->set_text(confirmText ? *confirmText : Language::Get("yes"));
  if (dialog->cancelLabel) dialog->cancelLabel->set_text(cancelText ? *cancelText : Language::Get("no"));
  return dialog;
}

}  // namespace melodeck
