/*
 * Runs a reminder with three outcomes: the quit button ends the application, the confirm button
 * goes through the base dialog to onConfirm, and a clicked link reports its id and closes the
 * dialog. Awake loads the reminder text and Create displays it, so Awake has to run before
 * Dialog::Create returns.
 */
#include "editing/dialogs/ChineseConfirmationDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/TextLinks.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

using L = DialogLook;

engine::GameObject* ChineseConfirmationDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<ChineseConfirmationDialog>(parent, "Chinese Confirmation Dialog", parts, column);
  d->questionText = DialogKit::AddText(*column, "Question", L::BodySize, engine::Color::white());
  // The colour goes into the settings, so that the links' own colour shows.
  d->questionText->Configure([](engine::TextSettings& s) { s.color = L::TextColor; });
  auto& buttons = DialogKit::AddButtonRow(*column);
  engine::Text* quit = nullptr;
  engine::Text* agree = nullptr;
  d->QuitButton = L::AddButton("Quit", buttons, false, &quit);
  d->ConfirmButton = L::AddButton("Agree", buttons, true, &agree);
  // The loop covers just these two labels, so any label other than quit gets the agree key.
  for (auto* label : {quit, agree}) DialogKit::Localize(*label, label == quit ? "cn-quit" : "cn-agree");
  d->quitAppText = quit;
  d->agreeAndContinueText = agree;
  return parts.root;
}

void ChineseConfirmationDialog::Awake() { reminderText_ = Language::Get("cn-reminder"); }

ChineseConfirmationDialog* ChineseConfirmationDialog::Create(const Action& onConfirm,
                                                             const std::function<void(const std::string&)>& onLinkClicked) {
  auto* d = Dialog::Create<ChineseConfirmationDialog>(TemplatePath, onConfirm, {}, true, 1);
  // reminderText_ is filled in Awake; were Awake to run later, the question would be set to an
  // empty text.
  if (d->questionText) d->questionText->set_text(d->reminderText_);
  d->onLinkClicked_ = onLinkClicked;
  if (d->quitAppText) d->quitAppText->set_text(Language::Get("cn-quit"));
  if (d->agreeAndContinueText) d->agreeAndContinueText->set_text(Language::Get("cn-agree"));
  // Captures nothing from the dialog, so it needs no check that the dialog still exists.
  if (d->QuitButton) d->QuitButton->onClick.AddListener([] { engine::Application::Quit(); });
  return d;
}

void ChineseConfirmationDialog::OnPointerClick(engine::PointerEventData& eventData) {
  if (!questionText) return;
  // No link under the pointer gives an empty result, and the click then leaves the reminder open.
  const auto link = TextLinks::LinkAt(*questionText, eventData.position, nullptr);
  if (!link) return;
  // The id is reported before closing, so the terms dialog has already switched its page when the
  // reminder goes away.
  if (onLinkClicked_) onLinkClicked_(*link);
  Close(false);
}

}  // namespace melodeck
