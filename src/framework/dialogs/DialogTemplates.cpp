/*
 * Holds one builder function for each dialog template and registers them by path. A builder makes
 * the shared skeleton with its dialog type on the root, adds content to the card from top to
 * bottom, stores the pieces in the dialog's fields and returns the root. Register must run before
 * a dialog is created from one of these paths, since an unknown path makes Dialog::Create throw.
 * Apart from the privacy policy's confirm label, the builders leave the texts unset.
 */
#include "framework/dialogs/DialogTemplates.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/dialogs/AcceptDialog.h"
#include "framework/dialogs/ChoiceDialog.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplate.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/dialogs/InformationDialog_WithoutInteraction.h"

namespace melodeck {

using L = DialogLook;
using Parts = DialogTemplate::Parts;

namespace {

engine::GameObject* BuildInformation(engine::Transform* parent) {
  Parts parts;
  auto* d = DialogTemplate::Build<InformationDialog>(parent, "Information Dialog", parts);
  d->dialogText = DialogTemplate::AddBody(parts);
  // The row comes after the body so that it lies below it, and before AddButton, which needs
  // parts.buttonRow as its parent.
  DialogTemplate::AddButtonRow(parts);
  engine::Text* label = nullptr;
  d->ConfirmButton = L::AddButton("Confirm", *parts.buttonRow, true, &label);
  d->confirmLabel = label;
  d->buttonsParent = &parts.buttonRow->gameObject();
  return parts.root;
}

// No button row is built, so ConfirmButton and CancelButton stay unset on this dialog.
engine::GameObject* BuildWaiting(engine::Transform* parent) {
  Parts parts;
  auto* d = DialogTemplate::Build<InformationDialog_WithoutInteraction>(parent, "Information Dialog Without Interaction", parts);
  engine::Text* text = DialogTemplate::AddBody(parts);
  // AddBody aligns left by default; this changes the horizontal alignment and nothing else.
  text->Configure([](engine::TextSettings& s) { s.horizontal = engine::HorizontalAlignment::Center; });
  d->dialogText = text;
  return parts.root;
}

engine::GameObject* BuildConfirmation(engine::Transform* parent) {
  Parts parts;
  auto* d = DialogTemplate::Build<ConfirmationDialog>(parent, "Confirmation Dialog", parts);
  d->questionText = DialogTemplate::AddBody(parts);
  DialogTemplate::AddButtonRow(parts);
  engine::Text* cancel = nullptr;
  engine::Text* confirm = nullptr;
  // The row fills from left to right, so adding Cancel first leaves Confirm outermost on the
  // right. Swapping the two calls would swap the buttons on screen.
  d->CancelButton = L::AddButton("Cancel", *parts.buttonRow, false, &cancel);
  d->ConfirmButton = L::AddButton("Confirm", *parts.buttonRow, true, &confirm);
  d->cancelLabel = cancel;
  d->confirmLabel = confirm;
  return parts.root;
}

engine::GameObject* BuildChoice(engine::Transform* parent) {
  Parts parts;
  auto* d = DialogTemplate::Build<ChoiceDialog>(parent, "2-Choice Dialog", parts);
  d->questionText = DialogTemplate::AddBody(parts);
  DialogTemplate::AddButtonRow(parts);
  engine::Text* second = nullptr;
  engine::Text* first = nullptr;
  // Choice 2 is added first although it is the second choice: it becomes the outlined button on
  // the left, and Choice 1 the filled one at the right edge, where the confirming button sits in
  // the other dialogs.
  d->Choice2Button = L::AddButton("Choice 2", *parts.buttonRow, false, &second);
  d->Choice1Button = L::AddButton("Choice 1", *parts.buttonRow, true, &first);
  d->choice2Text = second;
  d->choice1Text = first;
  return parts.root;
}

// A check box of 24 units on a 40-unit target, with its text beside it.
engine::Toggle* AddCheckBox(engine::Transform& parent, engine::Text** text) {
  auto& row = L::NewRect("Accept", parent);
  auto* layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 12;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  auto& box = L::NewRect("Check Box", row);
  auto* boxElement = box.gameObject().AddComponent<engine::LayoutElement>();
  // Minimum and preferred size are both 40, so a long text beside the box cannot squeeze it.
  boxElement->minWidthValue = boxElement->preferredWidthValue = 40;
  boxElement->minHeightValue = boxElement->preferredHeightValue = 40;
  auto* target = box.gameObject().AddComponent<engine::Image>();
  // The image is invisible but has to exist: it gives the pointer the full 40 by 40 area to hit,
  // not just the frame of 24.
  target->set_color(engine::Color::clear());
  auto& frame = L::NewRect("Frame", box);
  // The box has no layout group, so the frame's size comes from sizeDelta; the same goes for the
  // mark within the frame.
  frame.set_sizeDelta({24, 24});
  auto* frameImage = frame.gameObject().AddComponent<engine::Image>();
  frameImage->set_sprite(L::RoundedSprite(4, L::Surface, L::SecondaryText));
  frameImage->type = engine::Image::Type::Sliced;
  auto& mark = L::NewRect("Check Mark", frame);
  mark.set_sizeDelta({14, 14});
  auto* markImage = mark.gameObject().AddComponent<engine::Image>();
  markImage->set_sprite(L::RoundedSprite(3, engine::Color::white(), engine::Color::white()));
  markImage->type = engine::Image::Type::Sliced;
  markImage->set_color(L::Primary);
  // The toggle sits on the box and not on the row, so a click on the text beside it does not
  // switch it.
  auto* toggle = box.gameObject().AddComponent<engine::Toggle>();
  // The state tints go to the visible frame, since on the clear target image they would not show.
  // The mark is the graphic that appears while the toggle is on.
  toggle->targetGraphic = frameImage;
  toggle->graphic = markImage;
  *text = L::AddText("Accept Text", row, L::BodySize, L::TextColor);
  (*text)->gameObject().AddComponent<engine::LayoutElement>()->flexibleWidthValue = 1;
  return toggle;
}

engine::GameObject* BuildPrivacyPolicy(engine::Transform* parent) {
  Parts parts;
  auto* d = DialogTemplate::Build<AcceptDialog>(parent, "Privacy Policy Dialog", parts);
  d->titleText = DialogTemplate::AddTitle(parts);
  // AddBody would give the normal text colour, so the link calls AddText itself to get Primary.
  d->linkText = L::AddText("Link", *parts.card, L::BodySize, L::Primary);
  engine::Text* accept = nullptr;
  // AddCheckBox writes the text through its pointer without a null check, so a real variable must
  // be passed, unlike the optional label of AddButton.
  d->toggle = AddCheckBox(*parts.card, &accept);
  d->acceptText = accept;
  DialogTemplate::AddButtonRow(parts);
  engine::Text* label = nullptr;
  d->ConfirmButton = L::AddButton("Confirm", *parts.buttonRow, true, &label);
  // The text is fetched when the builder runs, so a later change to the default does not reach a
  // dialog already built. With no provider set, the label stays as AddButton made it.
  if (InformationDialog::GetDefaultConfirmText) label->set_text(InformationDialog::GetDefaultConfirmText());
  return parts.root;
}

}  // namespace

// Registers the functions themselves; nothing is built here.
void DialogTemplates::Register() {
  engine::Templates::Register(InformationDialog::TemplatePath, BuildInformation);
  engine::Templates::Register(InformationDialog_WithoutInteraction::TemplatePath, BuildWaiting);
  engine::Templates::Register(ConfirmationDialog::TemplatePath, BuildConfirmation);
  engine::Templates::Register(ChoiceDialog::TemplatePath, BuildChoice);
  // This path is a literal and not a TemplatePath constant, so code that opens the dialog must use
  // exactly the same string.
  engine::Templates::Register("Dialogs/Privacy Policy Dialog", BuildPrivacyPolicy);
}

}  // namespace melodeck
