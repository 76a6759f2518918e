/*
 * Builds a bracket from a main line and up to two hooks by scaling and moving three child sprites.
 * Setup decides which hooks are shown, and Position reads that state through HasLeft and HasRight,
 * so Setup comes first. The main line must exist for Position and SetColor, while a missing hook
 * is skipped.
 */
#include "sheet/BracketObject.h"

#include "engine/core/GameObject.h"

namespace melodeck {

namespace {
engine::SpriteRenderer* Child(engine::Transform& t, const char* name) {
  engine::Transform* c = t.Find(name);
  return c != nullptr ? c->GetComponent<engine::SpriteRenderer>() : nullptr;
}
void Show(engine::SpriteRenderer* line, bool shown) {
  // Touches the object only when its state really changes.
  if (line != nullptr && line->gameObject().activeSelf() != shown) line->gameObject().SetActive(shown);
}
}  // namespace

void BracketObject::Awake() {
  if (leftLine == nullptr) leftLine = Child(transform(), "Left");
  if (mainLine == nullptr) mainLine = Child(transform(), "Main");
  if (rightLine == nullptr) rightLine = Child(transform(), "Right");
}

void BracketObject::Setup(engine::Transform* parent, bool hasLeft, bool hasRight) {
  transform().SetParent(parent, false);
  Show(leftLine, hasLeft);
  Show(rightLine, hasRight);
}

void BracketObject::Position(engine::Vector3 localPosition, float bracketWidth, float bracketHeight, float lineThickness,
                             float zRotation) {
  const float b = bracketWidth, h = bracketHeight, t = lineThickness;
  mainLine->transform().set_localScale({b, t, 1});
  mainLine->transform().set_localPosition({0, 0, 0});
  if (HasLeft()) {
    leftLine->transform().set_localScale({t, h, 1});
    // The hook is centred half a thickness inside the end and hangs down from the main line. With
    // b = 10, t = 2 and h = 4 it sits at x = -4, y = -2, and the right one at x = 4.
    leftLine->transform().set_localPosition({t / 2 - b / 2, -h / 2, 0});
  }
  if (HasRight()) {
    rightLine->transform().set_localScale({t, h, 1});
    rightLine->transform().set_localPosition({b / 2 - t / 2, -h / 2, 0});
  }
  transform().set_localPosition(localPosition);
  transform().set_localRotation(engine::Quaternion::Euler(0, 0, zRotation));
}

void BracketObject::SetColor(engine::Color color) {
  // The main line stands for all three, so a hook coloured separately is not corrected when the
  // main line already has this colour.
  if (mainLine->color() == color) return;
  for (engine::SpriteRenderer* line : {rightLine, leftLine, mainLine}) {
    if (line != nullptr) line->set_color(color);
  }
}

}  // namespace melodeck
