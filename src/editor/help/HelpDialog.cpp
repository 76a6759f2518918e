/*
 * Opens the help dialog and registers the builders for the object trees it is made of. The search
 * and the sections are run by a HelpController inside the dialog, which Controller looks up anew
 * on each call.
 */
#include "editor/help/HelpDialog.h"

#include "editor/help/HelpController.h"
#include "editing/dialogs/TipsDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/EventTrigger.h"

namespace melodeck {

HelpDialog* HelpDialog::Create(const Action& onConfirm, const Action& onCancel) {
  return Dialog::Create<HelpDialog>(TemplatePath, onConfirm, onCancel, true, 1);
}

void HelpDialog::ClickBlockerSetActive(bool active) {
  if (ClickBlocker) ClickBlocker->gameObject().SetActive(active);
}

void HelpDialog::ReviewQuickTipsScoreManager() { TipsDialog::Create(TipsDialog::TipsType::WelcomeTips, {}, {}); }

void HelpDialog::ReviewQuickTipsMelodeck() { TipsDialog::Create(TipsDialog::TipsType::MelodeckTips, {}, {}); }

HelpController* HelpDialog::Controller() const { return gameObject().GetComponentInChildren<HelpController>(true); }

// Has to run before Create, which finds the dialog by its path; the section and highlight paths
// are used later by HelpController.
void HelpDialog::RegisterTemplates() {
  engine::Templates::Register(TemplatePath, &HelpDialog::BuildTemplate);
  engine::Templates::Register(SectionTemplatePath, &HelpDialog::BuildSectionTemplate);
  engine::Templates::Register(HighlightTemplatePath, &HelpDialog::BuildHighlightTemplate);
}

}  // namespace melodeck
