/*
 * Ties scene names and template paths to the functions that build them, so that later code can
 * load or instantiate by name alone. Nothing is built here: the engine keeps the builders and the
 * app loads its first scene after both registrations have run. Templates come from the framework,
 * the editing code and the app itself, and one path is deliberately registered twice.
 */
#include "app/AppScenes.h"

#include "app/credits/CreditsController.h"
#include "app/intro/IntroScene.h"
#include "app/projects/ProjectManagerScene.h"
#include "app/projects/ProjectObject.h"
#include "app/startup/AppStartupScene.h"
#include "app/startup/LanguageDialog.h"
#include "app/startup/PrivacyPolicyDialog.h"
#include "editing/EditingTemplates.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/help/HelpDialog.h"
#include "editor/settings/SettingsMenuController.h"
#include "editor/sidemenu/SideMenuMethods.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/scenes/PersistentTemplates.h"
#include "io/filebrowser/FileBrowserTemplate.h"

namespace melodeck {

void AppScenes::Register() {
  // The lambdas ignore the scene they are handed and discard what a builder returns, because the
  // registry only wants a function to run.
  engine::SceneManager::RegisterScene(AppStartupScene::SceneName, [](engine::Scene&) { AppStartupScene::Build(); });
  engine::SceneManager::RegisterScene(IntroScene::SceneName, [](engine::Scene&) { (void)IntroScene::Build(); });
  engine::SceneManager::RegisterScene(ProjectManagerScene::SceneName, [](engine::Scene&) { (void)ProjectManagerScene::Build(); });
}

void AppScenes::RegisterTemplates() {
  // The framework's registrations have to stay ahead of the privacy policy one at the end of this
  // method: in the other order the plain box would take the path back.
  DialogTemplates::Register();
  EditingDialogTemplates::Register();
  EditingTemplates::Register();
  PersistentTemplates::Register();
  FileBrowserTemplate::Register();
  HelpDialog::RegisterTemplates();
  SettingsMenuController::RegisterTemplates();
  SideMenuMethods::RegisterTemplates();
  engine::Templates::Register(LanguageDialog::TemplatePath, &LanguageDialog::BuildTemplate);
  engine::Templates::Register(ProjectObject::TemplatePath, &ProjectObject::BuildTemplate);
  engine::Templates::Register(CreditsController::TemplatePath, &CreditsController::BuildTemplate);
  // Replaces the framework's plain acceptance box under the same path.
  engine::Templates::Register(PrivacyPolicyDialog::TemplatePath, &PrivacyPolicyDialog::BuildTemplate);
}

}  // namespace melodeck
