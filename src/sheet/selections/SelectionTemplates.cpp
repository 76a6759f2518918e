/*
 * Builds the selection's two helper objects in code and registers a builder for each under the key
 * that SelectionsController declares. A key that is already taken keeps its present builder, so
 * repeated registration is harmless.
 */
#include "sheet/selections/SelectionTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ShapeSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sheet/SheetSortingOrder.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

namespace {

engine::GameObject* BuildCursor(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("Cursor", parent);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  // One step above the texts, so that the cursor is drawn over them where they overlap.
  renderer->set_sortingOrder(SheetSortingOrder::Texts + 1);
  return go;
}

// A soft rounded plate in the selection colour behind the figure.
engine::GameObject* BuildMenuNoteHighlight(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Menu Note Highlight", parent);
  auto* image = go->AddComponent<engine::Image>();
  image->set_sprite(engine::ShapeSprites::RoundedPanel(8, 0, engine::Color32(255, 255, 255, 255),
                                                       engine::Color32(255, 255, 255, 255), 1.0f));
  // Slicing stretches only the middle of the sprite, so the rounded corners keep their shape at
  // any plate size.
  image->type = engine::Image::Type::Sliced;
  image->set_color(engine::Color(0.227f, 0.435f, 0.969f, 0.18f));
  // The plate must not catch pointer events, or it could take them from the figure it accompanies.
  image->set_raycastTarget(false);
  return go;
}

}  // namespace

void SelectionTemplates::Register() {
  if (!engine::Templates::Has(SelectionsController::kCursorTemplate)) {
    engine::Templates::Register(SelectionsController::kCursorTemplate, BuildCursor);
  }
  if (!engine::Templates::Has(SelectionsController::kMenuNoteHighlightTemplate)) {
    engine::Templates::Register(SelectionsController::kMenuNoteHighlightTemplate, BuildMenuNoteHighlight);
  }
}

}  // namespace melodeck
