/*
 * Shows one sprite at a time, copied from a note head or another object. Awake finds the child
 * parts and their renderers, and both setup methods first switch every part off, so a reused
 * highlight keeps nothing of its former shape visible. Awake has to run before them, as they work
 * on the renderers it stored.
 */
#include "sheet/GeneralHighlightObject.h"

#include "engine/core/GameObject.h"
#include "sheet/NoteObject.h"

namespace melodeck {

namespace {
engine::SpriteRenderer* RendererOf(engine::Transform* t) {
  return t != nullptr ? t->GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void GeneralHighlightObject::Awake() {
  // Transforms assigned beforehand are kept; the lookup by child name fills in the empty ones.
  if (BodyTransform == nullptr) BodyTransform = transform().Find("Body");
  if (TailTransform == nullptr) TailTransform = transform().Find("Tail");
  if (TailTopTransform == nullptr) TailTopTransform = transform().Find("TailTop");
  if (DecoratorTransform == nullptr) DecoratorTransform = transform().Find("Decorator");
  bodyRenderer_ = RendererOf(BodyTransform);
  tailRenderer_ = RendererOf(TailTransform);
  tailTopRenderer_ = RendererOf(TailTopTransform);
  decoratorRenderer_ = RendererOf(DecoratorTransform);
}

void GeneralHighlightObject::DisableAllObjects() {
  for (engine::SpriteRenderer* r : {bodyRenderer_, tailRenderer_, tailTopRenderer_, decoratorRenderer_}) {
    if (r != nullptr) r->set_enabled(false);
  }
}

void GeneralHighlightObject::SetupHighlightNoteBody(const NoteObject& noteObj) {
  DisableAllObjects();
  if (bodyRenderer_ == nullptr) return;
  bodyRenderer_->set_enabled(true);
  // If the note has no body renderer, the head is shown with the sprite it already had.
  if (noteObj.bodyRenderer != nullptr) bodyRenderer_->set_sprite(noteObj.bodyRenderer->sprite());
}

void GeneralHighlightObject::SetupHighlightDecorator(const engine::GameObject& other) {
  DisableAllObjects();
  if (decoratorRenderer_ == nullptr) return;
  decoratorRenderer_->set_enabled(true);
  if (auto* r = other.GetComponent<engine::SpriteRenderer>()) decoratorRenderer_->set_sprite(r->sprite());
}

}  // namespace melodeck
