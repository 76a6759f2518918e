#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

namespace melodeck {

// A main line with an optional hook at each end (part brackets, repeat endings, tuplets).
class BracketObject : public engine::Component {
 public:
  engine::SpriteRenderer* leftLine = nullptr;
  engine::SpriteRenderer* mainLine = nullptr;
  engine::SpriteRenderer* rightLine = nullptr;

  BracketObject() { receivesUpdates_ = false; }
  void Awake() override;

  [[nodiscard]] bool HasLeft() const { return leftLine != nullptr && leftLine->gameObject().activeSelf(); }
  [[nodiscard]] bool HasRight() const { return rightLine != nullptr && rightLine->gameObject().activeSelf(); }

  // Puts the bracket under `parent` keeping its local values and shows or hides each hook.
  void Setup(engine::Transform* parent, bool hasLeft, bool hasRight);
  // Width along the main line, hook height, line thickness; rotated by zRotation degrees.
  void Position(engine::Vector3 localPosition, float bracketWidth, float bracketHeight, float lineThickness, float zRotation);
  void SetColor(engine::Color color);
};

}  // namespace melodeck
