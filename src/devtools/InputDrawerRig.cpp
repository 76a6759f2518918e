/*
 * Assembles the objects that draw simulated input over the running scene and returns the drawer
 * wired to them. Build first claims a layer and takes it out of the existing cameras, then creates
 * its own camera, the two templates and the overlay text. The drawer component comes last and
 * receives them along with two empty parents, for points and for lines. Camera, templates and
 * parents hang under one root, while the text is added to the canvas.
 */
#include "devtools/InputDrawerRig.h"

#include "devtools/simulation/InputDrawer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

namespace {

constexpr float kCameraDistance = 10;
// Segments draw at 30000 and dots at 30001, so a dot lies over the lines.
constexpr int kDrawOrder = 30000;

int DrawerLayer() {
  // A layer defined by an earlier rig is reused; otherwise the first unnamed one from 8 to 31 that
  // can be defined is taken, and the result stays below 0 if there is none.
  int layer = engine::LayerMask::NameToLayer(InputDrawerRig::kLayerName);
  for (int candidate = 8; layer < 0 && candidate < 32; ++candidate) {
    if (engine::LayerMask::LayerToName(candidate).empty() && engine::LayerMask::DefineLayer(candidate, InputDrawerRig::kLayerName)) {
      layer = candidate;
    }
  }
  return layer;
}

engine::GameObject* OnLayer(engine::GameObject* object, int layer) {
  object->set_layer(layer);
  return object;
}

}  // namespace

InputDrawer* InputDrawerRig::Build(engine::RectTransform& canvas) {
  const int layer = DrawerLayer();
  // This runs before the rig's camera exists, so that one is not affected; a camera created later
  // is not covered either.
  for (engine::Camera* other : engine::Camera::allCameras()) {
    other->set_cullingMask(other->cullingMask() & ~engine::LayerMask::Of(layer));
  }

  engine::GameObject* root = OnLayer(engine::GameObject::Create("Input Drawer"), layer);
  engine::GameObject* cameraObject = OnLayer(engine::GameObject::Create("Input Drawer Camera", &root->transform()), layer);
  cameraObject->transform().set_localPosition({0, 0, -kCameraDistance});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Half the height in units: a screen 800 pixels high gives 400, and so 800 units over 800
  // pixels.
  camera->set_orthographicSize(static_cast<float>(engine::Screen::height()) / 2);
  // Clearing nothing leaves the picture drawn by the earlier cameras in place.
  camera->set_clearFlags(engine::CameraClearFlags::Nothing);
  camera->set_cullingMask(engine::LayerMask::Of(layer));
  camera->set_depth(1000);

  engine::GameObject* templates = OnLayer(engine::GameObject::Create("Templates", &root->transform()), layer);
  // The inactive parent keeps the templates themselves from being drawn.
  templates->SetActive(false);
  engine::GameObject* point = OnLayer(engine::GameObject::Create("Pointer Dot", &templates->transform()), layer);
  auto* dot = point->AddComponent<engine::SpriteRenderer>();
  dot->set_sprite(engine::ShapeSprites::Disc(static_cast<int>(kDotDiameter), 1));
  dot->set_sortingOrder(kDrawOrder + 1);
  engine::GameObject* line = OnLayer(engine::GameObject::Create("Drag Segment", &templates->transform()), layer);
  auto* segment = line->AddComponent<engine::LineRenderer>();
  segment->set_widthMultiplier(kSegmentWidth);
  segment->set_sortingOrder(kDrawOrder);

  engine::Text* overlay = DialogLook::AddText("Input Overlay", canvas, 16, DialogLook::SecondaryText);
  overlay->set_raycastTarget(false);
  // The text takes the canvas's layer, since the other cameras were just barred from the drawer's.
  overlay->gameObject().set_layer(canvas.gameObject().layer());
  overlay->set_alignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
  auto& rect = dynamic_cast<engine::RectTransform&>(overlay->transform());
  rect.set_anchorMin({0, 1});
  rect.set_anchorMax({0, 1});
  rect.set_pivot({0, 1});
  rect.set_sizeDelta({320, 400});
  // Measured from the top left corner with y counting upward, so -12 lies 12 units below the edge.
  rect.set_anchoredPosition({12, -12});

  auto* drawer = root->AddComponent<InputDrawer>();
  drawer->pointTemplate = point;
  drawer->lineTemplate = line;
  drawer->pointsParent = &OnLayer(engine::GameObject::Create("Points", &root->transform()), layer)->transform();
  drawer->linesParent = &OnLayer(engine::GameObject::Create("Lines", &root->transform()), layer)->transform();
  drawer->camera = camera;
  drawer->text = overlay;
  return drawer;
}

}  // namespace melodeck
