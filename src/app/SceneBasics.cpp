/*
 * Builds the few objects that scenes share, each from code rather than from a template. The calls
 * are independent of each other, and a scene picks the ones it needs and parents its interface to
 * the returned canvas rectangle.
 */
#include "app/SceneBasics.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/screen/ScreenManager.h"

namespace melodeck {

void SceneBasics::AddScreenManager() { engine::GameObject::Create("Screen Manager")->AddComponent<ScreenManager>(); }

engine::Camera* SceneBasics::AddCamera(const std::string& name, engine::Color background) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform().set_position({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->set_backgroundColor(background);
  // The camera draws no layer at all and only clears the window to its colour. Overlay canvases do
  // not depend on a camera, so the interface still appears.
  camera->set_cullingMask(engine::LayerMask::Nothing());
  return camera;
}

engine::RectTransform& SceneBasics::AddCanvas(const std::string& name, int sortingOrder) {
  // Created with a RectTransform from the start, because the canvas hands that rectangle back to
  // the caller.
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>(name);
  root->set_layer(engine::LayerMask::NameToLayer("UI"));
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortingOrder;
  root->AddComponent<engine::GraphicRaycaster>();
  return canvas->rectTransform();
}

std::shared_ptr<engine::Sprite> SceneBasics::Logo() {
  std::shared_ptr<engine::Sprite> sprite = engine::Resources::LoadSprite(LogoPath);
  // Every call loads the sprite, but the name is registered only while it is still unknown, so
  // repeated calls do no harm.
  if (sprite && !engine::TextLayout::FindSprite(LogoSpriteName)) engine::TextLayout::RegisterSprite(LogoSpriteName, sprite);
  return sprite;
}

}  // namespace melodeck
