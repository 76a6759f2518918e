/*
 * Registers builders for the two kinds of library figure, which share one construction routine and
 * differ in the figure component and the name. Register must have run before a figure is requested
 * under either key; after that the builder receives the parent and returns a new object.
 */
#include "sheet/FigureMenuTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/FiguresInstantiator.h"

namespace melodeck {

namespace {

// Figure is the component that tells the two kinds apart; the rest of the object is identical, so
// a change here reaches both templates.
template <class Figure>
engine::GameObject* BuildFigure(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  go->set_layer(engine::LayerMask::NameToLayer("UI"));
  // The hit test finds a figure through this clear, tagged plate over its whole cell.
  go->set_tag(FiguresInstantiator::kMenuFiguresTag);
  auto* plate = go->AddComponent<engine::Image>();
  plate->set_color(engine::Color(1, 1, 1, 0));
  go->AddComponent<Figure>();
  go->AddComponent<engine::LayoutElement>();
  return go;
}

}  // namespace

void FigureMenuTemplates::Register() {
  // The check keeps an existing registration under this key, and the two keys are tested
  // separately so that one may already be present.
  if (!engine::Templates::Has(kNoteGroup)) {
    engine::Templates::Register(kNoteGroup, [](engine::Transform* parent) {
      return BuildFigure<DraggableMenuNoteGroup>("Draggable Menu Note", parent);
    });
  }
  if (!engine::Templates::Has(kDecorator)) {
    engine::Templates::Register(kDecorator, [](engine::Transform* parent) {
      return BuildFigure<DraggableMenuDecorator>("Draggable Menu Decorator", parent);
    });
  }
}

}  // namespace melodeck
