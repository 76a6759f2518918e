/*
 * Makes working copies of figures from the menu and manages the two that can be held, one to
 * insert and one to drag. CreateCopy builds a fresh object under the score, the Create methods
 * store it, and the Stop methods destroy it, clear the reference and turn the overlay camera off.
 * The two copies are independent, but they share that camera.
 */
#include "editor/FigureLibraryActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

// Rebuilds note groups note by note and decorators from their type alone. Null and other kinds of
// figure give nullptr, which the callers store as an empty reference.
DraggableMenuFigure* FigureLibraryActions::CreateCopy(DraggableMenuFigure* figure) const {
  if (figure == nullptr) return nullptr;
  ScoreObject& score = *scoreObject;
  static const int layer = engine::LayerMask::NameToLayer("Ignore Raycast");
  if (auto* group = dynamic_cast<DraggableMenuNoteGroup*>(figure)) {
    engine::GameObject* object = engine::GameObject::Create("Drag Object");
    object->transform().SetParent(&score.transform(), false);
    object->set_layer(layer);
    auto* copy = object->AddComponent<DraggableMenuNoteGroup>();
    const float k = score.SheetConfig.NoteScale * kNoteScaleFactor;
    for (size_t i = 0; i < group->NoteObjects.size(); ++i) {
      const NoteObject* source = group->NoteObjects[i].get();
      // Skipped entries keep their place in the spacing: if the middle one of three is missing,
      // the others still stand at 0 and 2 * kNoteSpacing.
      if (source == nullptr || !source->Note) continue;
      const Note note = *source->Note;
      NoteObject* made = FiguresInstantiator::CreateNoteForDraggableNoteGroup(
          note, &object->transform(), {static_cast<float>(i) * kNoteSpacing, 0, 0}, {k, k, 0}, score.SheetConfig,
          score.DynamicValuesConfig, layer, "");
      copy->NoteObjects.emplace_back(made);
    }
    const SheetSkinner& skinner = score.DynamicValuesConfig.Skinner;
    // A beam needs at least two notes to join.
    if (copy->NoteObjects.size() > 1) {
      FiguresInstantiator::SetupBeamsInDraggableNoteGroup(copy->NoteObjects, skinner, layer, "", nullptr, false, std::nullopt);
    }
    // Only the first note is asked, so a group is treated as wholly tuplet or not at all.
    if (!copy->NoteObjects.empty() && copy->NoteObjects.front()->Note->Length.IsTuplet()) {
      FiguresInstantiator::SetupTupletsInDraggableNoteGroup(copy->NoteObjects, skinner, layer, "", nullptr, false);
    }
    return copy;
  }
  if (auto* decorator = dynamic_cast<DraggableMenuDecorator*>(figure)) {
    const float s = decorator->Type() == DecoratorType::Dot ? kDotScale : kDecoratorScale;
    return FiguresInstantiator::CreateDraggableDecorator(decorator->Type(), "Drag Object", &score.transform(),
                                                         score.DynamicValuesConfig.Skinner, {0, 0, 0}, {s, s, 1}, layer, "");
  }
  return nullptr;
}

// Replaces the reference without destroying the figure held before; StopInsert does that, so it
// belongs before a second call.
void FigureLibraryActions::CreateFigureToInsert(DraggableMenuFigure* figure) { figureToInsert_ = CreateCopy(figure); }

void FigureLibraryActions::CreateFigureToDrag(DraggableMenuFigure* figure) { figureToDrag_ = CreateCopy(figure); }

void FigureLibraryActions::DisableOverlayCamera() {
  if (sheetOverlayCamera.alive() && sheetOverlayCamera->enabled()) sheetOverlayCamera->set_enabled(false);
}

void FigureLibraryActions::StopDrag() {
  // The object may already have been destroyed elsewhere, in which case only the reference is
  // cleared.
  if (figureToDrag_.alive()) engine::Object::Destroy(&figureToDrag_->gameObject());
  figureToDrag_.reset();
  DisableOverlayCamera();
}

void FigureLibraryActions::StopInsert() {
  // The menu's selection is dropped as well, which StopDrag does not do.
  if (selections.alive()) selections->DeselectMenuNote();
  if (figureToInsert_.alive()) engine::Object::Destroy(&figureToInsert_->gameObject());
  figureToInsert_.reset();
  DisableOverlayCamera();
}

void FigureLibraryActions::DeactivateFigureToInsert() {
  // Hides the copy but keeps the reference, so StopInsert can still destroy it later.
  if (figureToInsert_.alive() && figureToInsert_->gameObject().activeSelf()) figureToInsert_->gameObject().SetActive(false);
}

}  // namespace melodeck
