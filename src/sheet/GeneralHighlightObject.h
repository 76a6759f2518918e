#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace melodeck {

class NoteObject;

// A coloured copy of a note head or of a decorator's sprite; its user sets colour, place and parent.
class GeneralHighlightObject : public engine::Component {
 public:
  engine::Transform* BodyTransform = nullptr;
  engine::Transform* TailTransform = nullptr;
  engine::Transform* TailTopTransform = nullptr;
  engine::Transform* DecoratorTransform = nullptr;

  GeneralHighlightObject() { receivesUpdates_ = false; }
  void Awake() override;

  void DisableAllObjects();
  // Shows only a copy of the note's head.
  void SetupHighlightNoteBody(const NoteObject& noteObj);
  // Shows only a copy of the other object's sprite.
  void SetupHighlightDecorator(const engine::GameObject& other);

  [[nodiscard]] engine::SpriteRenderer* bodyRenderer() const { return bodyRenderer_; }
  [[nodiscard]] engine::SpriteRenderer* decoratorRenderer() const { return decoratorRenderer_; }

 private:
  engine::SpriteRenderer* bodyRenderer_ = nullptr;
  engine::SpriteRenderer* tailRenderer_ = nullptr;
  engine::SpriteRenderer* tailTopRenderer_ = nullptr;
  engine::SpriteRenderer* decoratorRenderer_ = nullptr;
};

}  // namespace melodeck
