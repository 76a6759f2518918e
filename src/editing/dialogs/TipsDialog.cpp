/*
 * Opens one of two tips dialogs and reports the "don't show again" switch when it is confirmed.
 * Create picks the template and shows or hides the switch; Start chooses between the touch and
 * desktop pictures that the template collected in its two lists.
 */
#include "editing/dialogs/TipsDialog.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "framework/text/LocalizedText.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

TipsDialog* TipsDialog::Create(TipsType tipsType, const Action& onConfirm, const std::function<void(bool)>& dontShowAgain) {
  const char* path = tipsType == TipsType::WelcomeTips ? WelcomeTemplatePath : MelodeckTemplatePath;
  auto* d = Dialog::Create<TipsDialog>(path, onConfirm, {}, true, 1);
  d->type_ = tipsType;
  const bool offerSwitch = static_cast<bool>(dontShowAgain);
  if (d->dontShowAgainRow) d->dontShowAgainRow->SetActive(offerSwitch);
  if (d->dontShowAgainToggle) d->dontShowAgainToggle->gameObject().SetActive(offerSwitch);
  if (d->dontShowAgainText) d->dontShowAgainText->gameObject().SetActive(offerSwitch);
  d->dontShowAgain_ = dontShowAgain;
  // The handler holds a Ref and tests it before use, so it does nothing once the dialog is gone.
  engine::Ref<TipsDialog> self(d);
  d->OnConfirm.Add([self] {
    // A template without a toggle reports false, the same as a switch left off.
    if (self && self->dontShowAgain_) self->dontShowAgain_(self->dontShowAgainToggle && self->dontShowAgainToggle->isOn());
  });
  return d;
}

void TipsDialog::Start() {
  const bool mobile = isMobilePlatform ? isMobilePlatform() : engine::Application::isMobilePlatform();
  for (auto& image : mobileImages) {
    if (image) image->gameObject().SetActive(mobile);
  }
  for (auto& image : standaloneImages) {
    if (image) image->gameObject().SetActive(!mobile);
  }
}

}  // namespace melodeck
