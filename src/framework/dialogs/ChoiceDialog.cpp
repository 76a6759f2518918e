/*
 * Builds a dialog with two answers and routes both buttons into Choose, which reports the pick and
 * then closes through the base class's Confirm.
 */
#include "framework/dialogs/ChoiceDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace melodeck {

ChoiceDialog* ChoiceDialog::Create(const std::string& question, const std::string& choice1, const std::string& choice2,
                                   std::function<void(bool)> onChoice, const Action& onCancel) {
  // The confirm action is left empty because the answer travels through onChoice.
  auto* d = Dialog::Create<ChoiceDialog>(TemplatePath, {}, onCancel);
  if (d->questionText) d->questionText->set_text(question);
  if (d->choice1Text) d->choice1Text->set_text(choice1);
  if (d->choice2Text) d->choice2Text->set_text(choice2);
  d->onChoice = std::move(onChoice);
  engine::Ref<ChoiceDialog> self(d);
  if (d->Choice1Button) d->Choice1Button->onClick.AddListener([self] {
      if (self) self->Choose(true);
    });
  if (d->Choice2Button) d->Choice2Button->onClick.AddListener([self] {
      if (self) self->Choose(false);
    });
  return d;
}

void ChoiceDialog::Choose(bool first) {
  // Closing turns interaction off, so a second click during the close animation does not report
  // another answer.
  if (!IsInteractive()) return;
  if (onChoice) onChoice(first);
  Confirm();
}

}  // namespace melodeck
