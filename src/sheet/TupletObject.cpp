/*
 * Draws a tuplet sign and fits it to its notes: it chooses the number's sprites, places the number
 * with its half-brackets and sizes the click area. Skin measures a spelled-out number into
 * digitsWidth_, which PositionTuplet reads through NumberWidth, so after a change of number Skin
 * has to run before positioning. PositionTuplet finishes by sizing the collider, and
 * SetUpSoftHighlight copies that box, so it belongs after both.
 */
#include "sheet/TupletObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "sheet/BracketObject.h"
#include "sheet/NoteObject.h"
#include "sheet/SheetConfig.h"
#include "sheet/SheetSkinner.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

// Fills only references that are still null, so ones assigned beforehand are kept.
void TupletObject::Awake() {
  if (Number == nullptr) Number = transform().Find("Number");
  if (Number != nullptr) numberRenderer_ = Number->GetComponent<engine::SpriteRenderer>();
  if (boxCollider == nullptr) boxCollider = GetComponent<engine::BoxCollider2D>();
}

void TupletObject::Skin(const SheetSkinner& skinner) {
  const bool single = number >= 2 && number <= 9;
  // Numbers outside 2..9 are spelled out digit by digit: 12 gives "12" and 1 gives "1". A negative
  // number becomes "0", so no minus sign reaches the digit arithmetic below.
  std::string digits = single ? std::string() : std::to_string(std::max(number, 0));
  if (single) {
    skinner.LoadTuplet(numberRenderer_, number);
  } else if (numberRenderer_ != nullptr) {
    numberRenderer_->set_sprite(nullptr);
  }
  // Digit renderers are reused between calls. The list only grows, and the loop at the end hides
  // the ones a shorter number leaves over.
  while (Number != nullptr && digitRenderers_.size() < digits.size()) {
    auto* go = engine::GameObject::Create("Digit", Number);
    go->set_layer(Number->gameObject().layer());
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    if (numberRenderer_ != nullptr) r->set_sortingOrder(numberRenderer_->sortingOrder());
    digitRenderers_.push_back(r);
  }
  // Digits stand side by side, each as wide as its sprite, centred on the number's origin.
  std::vector<float> widths;
  digitsWidth_ = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    skinner.LoadTuplet(digitRenderers_[i], digits[i] - '0');
    const auto& sprite = digitRenderers_[i]->sprite();
    widths.push_back(sprite ? sprite->bounds().size().x : 0.0f);
    digitsWidth_ += widths.back();
  }
  // Widths 0.5 and 0.7 start x at -0.6, so the digits centre at -0.35 and 0.25 and end at 0.6.
  // Subtracting the bounds' centre keeps a sprite with an off-centre pivot inside its slot.
  float x = -digitsWidth_ / 2;
  for (size_t i = 0; i < digitRenderers_.size(); ++i) {
    engine::SpriteRenderer& r = *digitRenderers_[i];
    const bool used = i < digits.size();
    if (r.gameObject().activeSelf() != used) r.gameObject().SetActive(used);
    if (!used) continue;
    if (numberRenderer_ != nullptr) r.set_color(numberRenderer_->color());
    const auto& sprite = r.sprite();
    const float centre = sprite ? sprite->bounds().center.x : 0.0f;
    r.transform().set_localPosition({x + widths[i] / 2 - centre, 0, 0});
    x += widths[i];
  }
}

float TupletObject::NumberWidth() const {
  // One digit keeps the template's room; several take their drawn width and a little margin.
  if (number >= 2 && number <= 9) return 1;
  return std::max(1.0f, digitsWidth_ + 0.25f);
}

void TupletObject::SetBracketsShown(bool shown) {
  for (BracketObject* b : {LeftBracket, RightBracket}) {
    if (b != nullptr && b->gameObject().activeSelf() != shown) b->gameObject().SetActive(shown);
  }
}

void TupletObject::PositionBracket(BracketObject& bracket, float x, float width, float hookHeight, float thickness,
                                   bool isPlacedAbove) {
  bracket.Position({x, 0, 0}, width, hookHeight, thickness, 0);
  // Hooks point toward the notes.
  engine::Vector3 s = bracket.transform().localScale();
  // The sign is set from the absolute value, so repeated calls and moves between above and below
  // do not flip the bracket back.
  const float y = isPlacedAbove ? std::fabs(s.y) : -std::fabs(s.y);
  if (s.y != y) bracket.transform().set_localScale({s.x, y, s.z});
}

void TupletObject::PositionTuplet(const std::vector<engine::Ref<NoteObject>>& noteObjects, IndexRange range,
                                  NoteObject& farthestNote, bool isPlacedAbove, std::optional<float> farthestPoint) {
  const engine::Transform& first = noteObjects.at(static_cast<size_t>(range.First))->transform();
  const engine::Transform& last = noteObjects.at(static_cast<size_t>(range.Last))->transform();
  const engine::Vector3 f = farthestNote.transform().localScale();
  const float sgn = isPlacedAbove ? 1.0f : -1.0f;
  const float firstX = first.localPosition().x, lastX = last.localPosition().x;
  const float cx = (firstX + lastX) / 2 + sgn * TUPLET_POSITION_ADD_X * f.x;
  const float y0 = farthestPoint ? *farthestPoint : farthestNote.transform().localPosition().y;
  const float numberX = Number != nullptr ? Number->localPosition().x : 0.0f;
  const float nw = (Number != nullptr ? Number->localScale().x : 1.0f) * NumberWidth();
  float xMin = (numberX - nw) / 2, xMax = (numberX + nw) / 2;
  if (LeftBracket != nullptr && RightBracket != nullptr) {
    // Each bracket is as wide as the distance from the sign's centre to the last note, in the
    // farthest note's scale. With notes at 0 and 10, scale 1 and the sign above, cx is 5.35 and w
    // is 4.65; a number 1 wide puts the brackets at -2.825 and 2.825, leaving -0.5..0.5 free for
    // it.
    const float w = (lastX - cx) / f.x;
    PositionBracket(*LeftBracket, -w / 2 - nw / 2, w, 10 / f.y, f.x / 100, isPlacedAbove);
    PositionBracket(*RightBracket, w / 2 + nw / 2, w, 10 / f.y, f.x / 100, isPlacedAbove);
    xMin = LeftBracket->transform().localPosition().x - w / 2;
    xMax = RightBracket->transform().localPosition().x + w / 2;
  }
  // A given farthestPoint takes the smaller distance too, whether or not the note is inverted.
  const float a = farthestPoint || farthestNote.IsInverted ? TUPLET_POSITION_ADD_Y_WHEN_INVERTED : TUPLET_POSITION_ADD_Y;
  const float firstScale = first.localScale().x;
  // The sign is a child of the first note, so the offset from that note is divided by its scale.
  // With f.y 1, a 5, y0 3, the first note at y 1 and scale 2, a sign above gets local y (5 + 3 -
  // 1) / 2 = 3.5.
  transform().set_localPosition(
      {(cx - firstX) / firstScale, (f.y * sgn * a + y0 - first.localPosition().y) / firstScale, 0});
  SetupCollider(xMin, xMax);
}

void TupletObject::SetupCollider(float xMin, float xMax) {
  if (boxCollider == nullptr) return;
  const float ny = Number != nullptr ? Number->localScale().y : 1.0f;
  // Only the size changes; the collider's offset stays as it was. Extents of -5.15..5.15 give a
  // width of 11.7.
  boxCollider->set_size({xMax - xMin + 1.4f, ny + 0.3f});
}

void TupletObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) {
  const float n = sheetConfig.NoteScale;
  highlight.SpriteRenderer->set_sprite(highlight.StraightOutline);
  // The scale 1 / n and the size c * n cancel out, so the outline covers the collider's box: with
  // n 2, a 3 x 1 box becomes a 6 x 2 sprite at half scale. NoteScale must not be zero.
  highlight.transform().set_localScale({1 / n, 1 / n, 0});
  const engine::Vector2 c = boxCollider != nullptr ? boxCollider->size() : engine::Vector2{1, 1};
  const engine::Vector2 o = boxCollider != nullptr ? boxCollider->offset() : engine::Vector2{};
  highlight.SpriteRenderer->set_size(c * n);
  highlight.transform().set_localPosition({o.x, o.y, 0});
}

}  // namespace melodeck
