#include "sheet/RepeatEndingObject.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextRenderer.h"
#include "sheet/BracketObject.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void RepeatEndingObject::Awake() {
  if (BoxCollider == nullptr) BoxCollider = GetComponent<engine::BoxCollider2D>();
}

void RepeatEndingObject::SetupCollider() {
  if (Text == nullptr || BoxCollider == nullptr) return;
  BoxCollider->set_offset({Text->localPosition().x, BoxCollider->offset().y});
}

void RepeatEndingObject::SetColor(engine::Color textColor, engine::Color bracketColor) {
  if (Text != nullptr) {
    if (auto* text = Text->GetComponent<engine::TextRenderer>()) text->set_color(textColor);
  }
  if (Bracket != nullptr) Bracket->SetColor(bracketColor);
}

void RepeatEndingObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  const engine::Vector3 s = transform().localScale();
  highlight.SpriteRenderer->set_sprite(highlight.StraightOutline);
  highlight.transform().set_localScale({1 / s.x, 1 / s.y, s.z});
  const engine::Vector2 c = BoxCollider->size(), o = BoxCollider->offset();
  highlight.SpriteRenderer->set_size({c.x * s.x, c.y * s.y});
  highlight.transform().set_localPosition({o.x, o.y, 0});
}

}  // namespace melodeck
