/*
 * Puts skin sprites on the signs drawn with a note and shapes the hover outline around them, both
 * chosen by Type. Awake looks up the renderer and collider where none were assigned, and Skin then
 * hands that renderer to the skinner. The outline follows the collider's shape for accidentals and
 * dots, while ties and slurs use a ready-made sprite.
 */
#include "sheet/DecoratorObject.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "sheet/SheetSkinner.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void DecoratorObject::Awake() {
  if (spriteRenderer == nullptr) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (collider == nullptr) collider = GetComponent<engine::Collider2D>();
}

void DecoratorObject::Skin(const SheetSkinner& skinner) {
  switch (Type) {
    case DecoratorType::Sharp: skinner.LoadSharp(spriteRenderer); break;
    case DecoratorType::Flat: skinner.LoadFlat(spriteRenderer); break;
    case DecoratorType::Natural: skinner.LoadNatural(spriteRenderer); break;
    case DecoratorType::Dot: skinner.LoadDot(spriteRenderer); break;
    case DecoratorType::Tie: skinner.LoadTie(spriteRenderer); break;
    case DecoratorType::Slur: skinner.LoadSlur(spriteRenderer); break;
    default: throw std::invalid_argument("Called Skin with unknown DecoratorType: " + EnumName(Type));
  }
}

void DecoratorObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  engine::Transform& outline = highlight.transform();
  engine::SpriteRenderer& renderer = *highlight.SpriteRenderer;
  // Ties and slurs take the highlight's own arc sprite at unit scale, so no collider is measured
  // and the scale arithmetic below is skipped.
  if (Type == DecoratorType::Tie || Type == DecoratorType::Slur) {
    renderer.set_drawMode(engine::SpriteDrawMode::Simple);
    renderer.set_sprite(highlight.Tie);
    outline.set_localScale({1, 1, 1});
    outline.set_localRotation(engine::Quaternion::identity());
    renderer.set_size({1, 1});
    return;
  }
  engine::Vector3 s = transform().localScale();
  // A decorator usually hangs from a scaled note, so both scales are cancelled: 0.5 under a parent
  // of 2 gives an outline scale of 1. Without a parent the factor is one.
  engine::Vector3 p = transform().parent() != nullptr ? transform().parent()->localScale() : engine::Vector3::one();
  outline.set_localScale({1.0f / (s.x * p.x), 1.0f / (s.y * p.y), s.z * p.z});
  if (Type == DecoratorType::Dot) {
    // The radius stays 0.5 when there is no circle collider, which gives a diameter of one unit
    // before scaling.
    float r = 0.5f;
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) r = circle->radius();
    renderer.set_size({2 * r * s.x * p.x, 2 * r * s.y * p.y});
  } else {
    renderer.set_sprite(highlight.StraightOutline);
    engine::Vector2 c{1, 1};
    if (auto* box = GetComponent<engine::BoxCollider2D>()) c = box->size();
    renderer.set_size({c.x * s.x * p.x, c.y * s.y * p.y});
  }
}

}  // namespace melodeck
