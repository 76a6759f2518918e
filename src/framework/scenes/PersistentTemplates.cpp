/*
 * Builds three object trees in code and registers each builder under its path, so Register has to
 * run before a template is requested by that path. Each builder creates its root under the given
 * parent and returns it. The scene transitioner is the largest: a canvas with a cover and a
 * loading label, wired to the SceneLoader on its root.
 */
#include "framework/scenes/PersistentTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/input/InputContextManager.h"
#include "framework/input/PointerInput.h"
#include "framework/scenes/LoadingLabel.h"
#include "framework/scenes/SceneLoader.h"

namespace melodeck {

using L = DialogLook;

namespace {

engine::GameObject* BuildEventSystem(engine::Transform* parent) {
  auto* root = engine::GameObject::Create("[Event System]", parent);
  root->AddComponent<engine::EventSystem>();
  root->AddComponent<PointerInput>();
  return root;
}

engine::GameObject* BuildApplication(engine::Transform* parent) {
  auto* root = engine::GameObject::Create("[Application]", parent);
  root->AddComponent<InputContextManager>();
  return root;
}

engine::GameObject* BuildSceneTransitioner(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Scene Transitioner", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  canvas->overrideSorting = true;
  canvas->sortingOrder = PersistentTemplates::TransitionerSortingOrder;
  root->AddComponent<engine::GraphicRaycaster>();

  auto& cover = L::Stretch(L::NewRect("Background", root->transform()));
  auto* background = cover.gameObject().AddComponent<engine::Image>();
  background->set_color(engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
  // The cover lets pointer events through at first; SceneLoader makes it block them while the old
  // scene fades out and is replaced.
  background->set_raycastTarget(false);

  auto& items = L::NewRect("Loading", root->transform());
  // Both anchors sit on the centre point, so sizeDelta is the size itself, 320 by 40, whatever the
  // screen size.
  items.set_anchorMin({0.5f, 0.5f});
  items.set_anchorMax({0.5f, 0.5f});
  items.set_sizeDelta({320, 40});
  // The group gives SceneLoader a single alpha with which to fade everything below it.
  auto* group = items.gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  engine::Text* text = L::AddText("Loading Text", items, L::BodySize, L::SecondaryText, engine::FontStyle::Regular,
                                  engine::HorizontalAlignment::Center);
  L::Stretch(text->rectTransform());
  text->gameObject().AddComponent<LoadingLabel>();

  // SceneLoader checks each of these three references before using it, so a missing one drops only
  // its own part of the transition.
  auto* loader = root->AddComponent<SceneLoader>();
  loader->backgroundImage = background;
  loader->loadingText = text;
  loader->fadableLoadingItems = group;
  return root;
}

}  // namespace

void PersistentTemplates::Register() {
  engine::Templates::Register(EventSystemPath, BuildEventSystem);
  engine::Templates::Register(ApplicationPath, BuildApplication);
  engine::Templates::Register(SceneTransitionerPath, BuildSceneTransitioner);
}

}  // namespace melodeck
