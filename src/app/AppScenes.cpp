#include "app/AppScenes.h"

#include "app/startup/AppStartupScene.h"
#include "app/startup/LanguageDialog.h"
#include "app/startup/PrivacyPolicyDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace melodeck {

void AppScenes::Register() {
  engine::SceneManager::RegisterScene(AppStartupScene::SceneName, [](engine::Scene&) { AppStartupScene::Build(); });
}

void AppScenes::RegisterTemplates() {
  engine::Templates::Register(LanguageDialog::TemplatePath, &LanguageDialog::BuildTemplate);
  // Replaces the framework's plain acceptance box under the same path.
  engine::Templates::Register(PrivacyPolicyDialog::TemplatePath, &PrivacyPolicyDialog::BuildTemplate);
}

}  // namespace melodeck
