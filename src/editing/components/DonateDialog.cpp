/*
 * Builds the dialog's widgets in code and opens a localized instance of it. The builder creates
 * the widgets and stores them in the dialog's references; it is registered under the template
 * path, and Create goes through that path and then fills the same references with text. A widget
 * added to the builder therefore also needs its text set in Create.
 */
#include "editing/components/DonateDialog.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplate.h"

namespace melodeck {

namespace {

using L = DialogLook;

// AddButtonRow has to run before the confirming button is made, because that button is parented to
// parts.buttonRow.
engine::GameObject* BuildDonateDialog(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  auto* dialog = DialogTemplate::Build<DonateDialog>(parent, "Donate Dialog", parts);
  dialog->mainText = DialogTemplate::AddBody(parts);
  auto& linkRow = L::NewRect("Link Row", *parts.card);
  auto* layout = linkRow.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  engine::Text* linkLabel = nullptr;
  dialog->portalLink = L::AddButton("Portal Link", linkRow, false, &linkLabel);
  dialog->portalLinkText = linkLabel;
  DialogTemplate::AddButtonRow(parts);
  engine::Text* confirmLabel = nullptr;
  dialog->ConfirmButton = L::AddButton("Confirm", *parts.buttonRow, true, &confirmLabel);
  dialog->confirmLabel = confirmLabel;
  return parts.root;
}

}  // namespace

void DonateDialog::RegisterTemplate() { engine::Templates::Register(TemplatePath, BuildDonateDialog); }

DonateDialog* DonateDialog::Create(std::function<void()> onDonate, const Action& onConfirm, const Action& onCancel) {
  // Registering on first use spares callers any setup, and a template already under the path is
  // kept.
  if (!engine::Templates::Has(TemplatePath)) RegisterTemplate();
  auto* dialog = Dialog::Create<DonateDialog>(TemplatePath, onConfirm, onCancel, true, 1);
  if (dialog->mainText) dialog->mainText->set_text(Language::Get("donate-dialog-main"));
  if (dialog->portalLinkText) dialog->portalLinkText->set_text(Language::Get("donate-dialog-link"));
  if (dialog->confirmLabel) dialog->confirmLabel->set_text(Language::Get("ok"));
  // An empty function is not added, since calling one on a click would throw
  // std::bad_function_call.
  if (dialog->portalLink && onDonate) dialog->portalLink->onClick.AddListener(std::move(onDonate));
  return dialog;
}

}  // namespace melodeck
