/*
 * Builds a dialog whose confirm button follows a switch and whose width follows the screen. Create
 * registers the builder under the template path, gets the dialog through AcceptDialog::Create and
 * hides the link when the address is empty. Awake ties the switch to the button through
 * OnToggleValueChanged. Between OnEnable and OnDisable the dialog listens for screen size changes,
 * and AdaptWidth turns the aspect ratio into the card's width.
 */
#include "app/startup/PrivacyPolicyDialog.h"

#include <algorithm>

#include "app/WebAddressesConfiguration.h"
#include "editing/dialogs/DialogKit.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/ButtonTextLink.h"

namespace melodeck {

using L = DialogLook;

engine::GameObject* PrivacyPolicyDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* dialog = DialogKit::Build<PrivacyPolicyDialog>(parent, "Privacy Policy Dialog", parts, column);
  dialog->dialogWrapper = parts.card;
  dialog->titleText = DialogKit::AddText(*column, "Title", L::TitleSize, L::TextColor, engine::FontStyle::Bold);
  dialog->linkText = DialogKit::AddText(*column, "Link", L::BodySize, L::Primary);
  dialog->linkText->gameObject().AddComponent<ButtonTextLink>();
  engine::Text* accept = nullptr;
  dialog->awesomeToggle = DialogKit::AddSwitchRow(*column, "", &accept);
  dialog->acceptText = accept;
  auto& buttons = DialogKit::AddButtonRow(*column);
  engine::Text* label = nullptr;
  dialog->ConfirmButton = L::AddButton("Confirm", buttons, true, &label);
  DialogKit::Localize(*label, "ok");
  return parts.root;
}

PrivacyPolicyDialog* PrivacyPolicyDialog::Create(const Action& onConfirm) {
  if (!engine::Templates::Has(TemplatePath)) engine::Templates::Register(TemplatePath, &PrivacyPolicyDialog::BuildTemplate);
  const std::string& address = WebAddressesConfiguration::PrivacyPolicyAddress();
  auto* dialog = dynamic_cast<PrivacyPolicyDialog*>(AcceptDialog::Create(TemplatePath, Language::Get("privacy-policy-dialog-title"),
                                                                         Language::Get("privacy-policy-dialog-accept"), address, onConfirm));
  // The cast gives null when the template yields a dialog of another type; callers then get an
  // exception instead of a null pointer.
  if (dialog == nullptr) throw std::logic_error(std::string("The template '") + TemplatePath + "' holds no privacy-policy dialog");
  // Without an address there is nothing to open.
  if (dialog->linkText) dialog->linkText->gameObject().SetActive(!address.empty());
  return dialog;
}

float PrivacyPolicyDialog::FrameWidth(float aspectRatio) {
  // 0.7777778 is 16/9 - 1. At 4:3, t is 0.333 / 0.778 = 0.429 and the width 480 + 120 * 0.429 =
  // 531; a portrait screen clamps t to 0 and gives 480.
  const float t = std::clamp((aspectRatio - 1.0f) / 0.7777778f, 0.0f, 1.0f);
  return std::clamp(NarrowWidth + (WideWidth - NarrowWidth) * t, NarrowWidth, WideWidth);
}

void PrivacyPolicyDialog::Awake() {
  AcceptDialog::Awake();
  if (!awesomeToggle) return;
  // The listener tests a Ref before use, so a switch event that comes after the dialog is gone
  // does nothing.
  engine::Ref<PrivacyPolicyDialog> self(this);
  awesomeToggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnToggleValueChanged(on);
  });
  // The switch is turned off without its callback, so the handler is called by hand to hide the
  // button from the start.
  awesomeToggle->SetIsOnWithoutCallback(false);
  OnToggleValueChanged(false);
}

void PrivacyPolicyDialog::OnEnable() {
  ScreenManager::ScreenSizeChanged.Add(Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(
      this, &PrivacyPolicyDialog::OnScreenSizeChanged));
  // The screen may have changed while the dialog was disabled and not listening, so the width is
  // set at once.
  AdaptWidth(DialogKit::ScreenAspectRatio());
}

void PrivacyPolicyDialog::OnDisable() {
  // Removal needs a callback bound to the same object and method as in OnEnable.
  ScreenManager::ScreenSizeChanged.Remove(Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(
      this, &PrivacyPolicyDialog::OnScreenSizeChanged));
}

void PrivacyPolicyDialog::OnToggleValueChanged(bool value) {
  if (ConfirmButton) ConfirmButton->gameObject().SetActive(value);
}

void PrivacyPolicyDialog::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args) { AdaptWidth(args.AspectRatio); }

// The width from FrameWidth gives way to the screen's width less both margins, but that limit does
// not fall below 200; the height stays as it is.
void PrivacyPolicyDialog::AdaptWidth(float aspectRatio) {
  if (!dialogWrapper) return;
  // A narrow phone screen keeps its margins.
  const float width = std::min(FrameWidth(aspectRatio), std::max(200.0f, engine::Canvas::ScreenSize().x - 2 * L::ScreenMargin));
  dialogWrapper->set_sizeDelta({width, dialogWrapper->sizeDelta().y});
}

}  // namespace melodeck
