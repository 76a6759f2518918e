/*
 * Fills an acceptance dialog's texts and ties its confirm button to the check box. Awake connects
 * the toggle and then forces it off, so the dialog starts with confirming disabled.
 */
#include "framework/dialogs/AcceptDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace melodeck {

AcceptDialog* AcceptDialog::Create(const std::string& path, const std::string& title, const std::string& accept, const std::string& link,
                                   const Action& onConfirm) {
  auto* d = Dialog::Create<AcceptDialog>(path, onConfirm, onConfirm);
  if (d->titleText) d->titleText->set_text(title);
  if (d->acceptText) d->acceptText->set_text(accept);
  if (d->linkText) d->linkText->set_text(link);
  return d;
}

void AcceptDialog::Awake() {
  // Without a toggle nothing is connected, and the confirm button keeps the state its template
  // gave it.
  if (!toggle) return;
  // The listener holds a checked reference, so a change arriving after the dialog is gone does
  // nothing.
  engine::Ref<AcceptDialog> self(this);
  toggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnToggleValueChanged(on);
  });
  toggle->set_isOn(false);
  // A toggle that was off already sends no change: the button follows it all the same.
  OnToggleValueChanged(toggle->isOn());
}

void AcceptDialog::OnToggleValueChanged(bool value) {
  if (ConfirmButton) ConfirmButton->set_interactable(value);
}

}  // namespace melodeck
