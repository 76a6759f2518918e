/*
 * Colours a repeat ending's number and bracket, and keeps its collider in line with the number.
 * Number and bracket may both be absent, so each is tested before use.
 */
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
  // Only x follows the number; the collider's own vertical offset is kept.
  BoxCollider->set_offset({Text->localPosition().x, BoxCollider->offset().y});
}

void RepeatEndingObject::SetColor(engine::Color textColor, engine::Color bracketColor) {
  if (Text != nullptr) {
    if (auto* text = Text->GetComponent<engine::TextRenderer>()) text->set_color(textColor);
  }
  if (Bracket != nullptr) Bracket->SetColor(bracketColor);
}

void RepeatEndingObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  OutlineBox(highlight, *BoxCollider);
}

}  // namespace melodeck
