/*
 * Builds the start-up scene from code: screen manager, camera, canvas with a centred logo, and
 * then the object that runs the start-up steps.
 */
#include "app/startup/AppStartupScene.h"

#include "app/SceneBasics.h"
#include "app/startup/AppStartup.h"
#include "app/startup/PrivacyPolicyUpdater.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

void AppStartupScene::Build() {
  SceneBasics::AddScreenManager();
  SceneBasics::AddCamera("Main Camera");
  engine::RectTransform& canvas = SceneBasics::AddCanvas("Startup Canvas");
  engine::RectTransform& logo = DialogLook::NewRect("Logo", canvas);
  // Both anchors meet at the centre, so sizeDelta is the logo's full size, 96 by 96.
  logo.set_anchorMin({0.5f, 0.5f});
  logo.set_anchorMax({0.5f, 0.5f});
  logo.set_sizeDelta({96, 96});
  auto* image = logo.gameObject().AddComponent<engine::Image>();
  image->set_sprite(SceneBasics::Logo());
  image->set_raycastTarget(false);
  if (!image->sprite()) logo.gameObject().SetActive(false);

  auto* startup = engine::GameObject::Create("App Startup")->AddComponent<AppStartup>();
  // Added after the component exists, so code run inside AddComponent does not see this updater.
  startup->updaters.push_back(std::make_shared<PrivacyPolicyUpdater>());
}

}  // namespace melodeck
