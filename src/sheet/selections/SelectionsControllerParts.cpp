/*
 * Sets up the score cursor, the menu highlight and two pools of highlight objects, then lends the
 * pooled highlights to whatever is marked. A marked decorator or note gets a highlight from the
 * pool as its child, and deselecting hands the highlight back for reuse. Decorators and the note
 * marked while a connection is added draw on the same general pool, so a changed highlight has to
 * be restored before it goes back. Start has to run first, because the select and deselect methods
 * use the pools and the menu highlight it creates.
 */
#include "sheet/selections/SelectionsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/GeneralHighlightObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreConsts.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/selections/SelectionTemplates.h"

namespace melodeck {

namespace {

void Show(engine::Component& component) { component.gameObject().SetActive(true); }

}  // namespace

void SelectionsController::Start() {
  SelectionTemplates::Register();
  engine::Transform& drawn = scoreObject->transform();
  engine::GameObject* cursorObject = engine::Templates::Instantiate(kCursorTemplate);
  selectionCursor_ = &cursorObject->transform();
  const engine::Vector3 scoreScale = drawn.localScale();
  // Width follows the note scale and height follows the section of staff lines, both multiplied by
  // the drawn score's own scale. With a NoteScale of 0.5 and a score scale of 2, the x scale is
  // 0.5 * 4 * 2 = 4.
  selectionCursor_->set_localScale({scoreObject->SheetConfig.NoteScale * 4.0f * scoreScale.x,
                                    scoreObject->SheetConfig.HeightOfLinesSection() * scoreScale.y, 1.0f});
  cursorObject->SetActive(false);
  if (auto* renderer = cursorObject->GetComponent<engine::SpriteRenderer>()) {
    scoreObject->DynamicValuesConfig.Skinner.LoadCursor(renderer);
  }
  engine::GameObject* menuHighlight = engine::Templates::Instantiate(kMenuNoteHighlightTemplate);
  selectedMenuNoteHighlight_ = menuHighlight->GetComponent<engine::Image>();
  // Here the image component is switched off and not its game object, which matches SelectMenuNote
  // and DeselectMenuNote: they toggle the same flag.
  selectedMenuNoteHighlight_->set_enabled(false);

  engine::Transform* home = &transform();
  // Moves the highlight back under this controller as well as hiding it, so that it no longer
  // hangs under the decorator or note it marked. The lambda keeps a plain pointer to this
  // transform, so the pools must not be used after the controller is gone.
  auto hide = [home](engine::Component& component) {
    component.gameObject().SetActive(false);
    component.transform().SetParent(home, false);
  };
  noteHighlightPool_ = std::make_unique<Functional::ObjectPool<SpriteRef>>(
      [] { return SpriteRef(engine::Templates::Instantiate(ScorePrefabs::NoteHighlight())->GetComponent<engine::SpriteRenderer>()); },
      [](const SpriteRef& bar) { if (bar) Show(*bar); }, [hide](const SpriteRef& bar) { if (bar) hide(*bar); }, 3);
  generalHighlightPool_ = std::make_unique<Functional::ObjectPool<HighlightRef>>(
      [] { return HighlightRef(engine::Templates::Instantiate(ScorePrefabs::GeneralHighlight())->GetComponent<GeneralHighlightObject>()); },
      [](const HighlightRef& h) { if (h) Show(*h); }, [hide](const HighlightRef& h) { if (h) hide(*h); }, 3);

  // The template colours, read once.
  engine::GameObject* noteTemplate = engine::Templates::Instantiate(ScorePrefabs::NoteHighlight());
  noteHighlightColor_ = noteTemplate->GetComponent<engine::SpriteRenderer>()->color();
  engine::Object::DestroyImmediate(noteTemplate);
  engine::GameObject* measureTemplate = engine::Templates::Instantiate(ScorePrefabs::MeasureHighlight());
  measureHighlightColor_ = measureTemplate->GetComponent<engine::SpriteRenderer>()->color();
  engine::Object::DestroyImmediate(measureTemplate);

  ClearMouseAndKeyboardSelections();
}

// Collects the marks currently referenced, in a fixed order with the cursor last. The test is for
// null only; whether an object is active is not looked at. The menu highlight is not part of the
// list.
std::vector<engine::GameObject*> SelectionsController::ShownMarks() const {
  std::vector<engine::GameObject*> marks;
  const auto add = [&marks](const engine::Component* mark) {
    if (mark != nullptr) marks.push_back(&mark->gameObject());
  };
  for (const SpriteRef& bar : noteHighlights_) add(bar.get());
  for (const SpriteRef& bar : noteTemporaryHighlightSequence_.RunningSprites()) add(bar.get());
  for (const auto& [decorator, highlight] : decorators_) add(highlight.get());
  for (const auto& [note, highlight] : notesOnChords_) add(highlight.get());
  add(highlightOfNoteWhenAddingConnection_.get());
  add(selectionCursor_.get());
  return marks;
}

// ---- Decorators ----

void SelectionsController::SelectDecorator(DecoratorObject& decorator) {
  // Expects a decorator that is not in the list yet: no search is made, so a second call would add
  // a second highlight, and DeselectDecorator takes back one entry at a time.
  HighlightRef highlight = generalHighlightPool_->Get();
  highlight->SetupHighlightDecorator(decorator.gameObject());
  highlight->transform().SetParent(&decorator.transform(), false);
  const bool connection = decorator.Type == DecoratorType::Tie || decorator.Type == DecoratorType::Slur;
  const float scale = connection ? tiesSlursHighlightsScale : otherDecoratorsHighlightsScale;
  // The part to resize is found by position, as the fourth child, so the order of children in the
  // highlight prefab matters. Only x and y are scaled, relative to the values the child has at
  // this point.
  engine::Transform& shape = highlight->transform().GetChild(3);
  const engine::Vector3 local = shape.localScale();
  shape.set_localScale({local.x * scale, local.y * scale, local.z});
  decorators_.emplace_back(&decorator, highlight);
}

// Compares by address and does nothing for a decorator that is not selected. The highlight goes
// back to the pool before the entry holding it is erased, and the return follows at once because
// erase invalidates the iterator.
void SelectionsController::DeselectDecorator(DecoratorObject& decorator) {
  for (auto it = decorators_.begin(); it != decorators_.end(); ++it) {
    if (it->first.get() != &decorator) continue;
    generalHighlightPool_->Add(it->second);
    decorators_.erase(it);
    return;
  }
}

// Removes at most one decorator per call, the first in selection order that belongs to the note,
// and reports whether there was one. Erasing inside the loop works only because the method returns
// straight after. Entries whose decorator reference is empty are skipped.
bool SelectionsController::DeselectDecoratorOfNote(const NoteObject& noteObj) {
  for (const auto& [decorator, highlight] : decorators_) {
    if (decorator && decorator->NoteObject.get() == &noteObj) {
      DeselectDecorator(*decorator);
      return true;
    }
  }
  return false;
}

void SelectionsController::DeselectAllDecorators() {
  // Uses the highlight alone, so entries whose decorator reference has become empty give theirs
  // back too.
  for (auto& [decorator, highlight] : decorators_) generalHighlightPool_->Add(highlight);
  decorators_.clear();
}

bool SelectionsController::IsDecoratorSelected(const DecoratorObject& decorator) const {
  for (const auto& entry : decorators_) {
    if (entry.first.get() == &decorator) return true;
  }
  return false;
}

std::vector<DecoratorObject*> SelectionsController::Decorators() const {
  std::vector<DecoratorObject*> selected;
  for (const auto& entry : decorators_) {
    if (entry.first) selected.push_back(entry.first.get());
  }
  return selected;
}

// Holds a single highlight. Calling this again without the matching deselect would overwrite the
// reference, and the earlier highlight would not return to the pool.
void SelectionsController::SelectNoteWithGeneralHighlightWhenAddingConnection(NoteObject& noteObj) {
  highlightOfNoteWhenAddingConnection_ = generalHighlightPool_->Get();
  GeneralHighlightObject& highlight = *highlightOfNoteWhenAddingConnection_;
  highlight.SetupHighlightNoteBody(noteObj);
  highlight.bodyRenderer()->set_color(ScoreConsts::HIGHLIGHT_COLOR);
  highlight.BodyTransform->set_rotation(engine::Quaternion::identity());
  highlight.transform().SetParent(&noteObj.transform(), false);
}

void SelectionsController::DeselectNoteWithGeneralHighlightWhenAddingConnection() {
  if (!highlightOfNoteWhenAddingConnection_) return;
  // The pool is shared with the decorators, so the selection colour is put back first; otherwise
  // the next decorator could appear in the colour used for adding a connection.
  highlightOfNoteWhenAddingConnection_->bodyRenderer()->set_color(ScoreConsts::SELECTION_COLOR);
  generalHighlightPool_->Add(highlightOfNoteWhenAddingConnection_);
  highlightOfNoteWhenAddingConnection_.reset();
}

// ---- The menu figure ----

bool SelectionsController::SelectMenuNote(DraggableMenuFigure& figure) {
  // The return value tells whether the selection changed. Selecting another figure needs no
  // deselect in between, because the one highlight simply moves to the new parent.
  if (menuFigure_.get() == &figure) return false;
  engine::Image& highlight = *selectedMenuNoteHighlight_;
  highlight.set_enabled(true);
  highlight.transform().SetParent(&figure.transform(), false);
  highlight.transform().SetAsFirstSibling();
  // A figure without a layout element leaves the highlight at the size it had before.
  if (auto* layout = figure.GetComponent<engine::LayoutElement>()) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&highlight.transform())) {
      rect->set_sizeDelta({layout->minWidth(), layout->minHeight()});
    }
  }
  menuFigure_ = &figure;
  return true;
}

bool SelectionsController::DeselectMenuNote() {
  if (!menuFigure_) return false;
  // The highlight stays a child of the figure and is merely disabled. Clearing the reference lets
  // the same figure be selected again.
  selectedMenuNoteHighlight_->set_enabled(false);
  menuFigure_.reset();
  return true;
}

}  // namespace melodeck
