/*
 * Lays out repeat signs and the final double bar from the sheet settings, and makes the
 * highlighted copy of a repeat sign. Awake finds the parts by child name unless they are already
 * set, and the parts must be in place before Setup, which uses them unchecked. Cloning redirects
 * the part pointers to the copy's own children, which CreateHighlight depends on when it recolours
 * them.
 */
#include "sheet/RepeatSignObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "functional/TransformExtensions.h"
#include "sheet/ScoreConsts.h"
#include "sheet/ScoreObject.h"
#include "sheet/SheetConfig.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void RepeatSignObject::Awake() {
  if (UpperDot == nullptr) UpperDot = transform().Find("UpperDot");
  if (LowerDot == nullptr) LowerDot = transform().Find("LowerDot");
  if (ThinVerticalBar == nullptr) ThinVerticalBar = transform().Find("ThinVerticalBar");
  if (ThickVerticalBar == nullptr) ThickVerticalBar = transform().Find("ThickVerticalBar");
  if (collider == nullptr) collider = GetComponent<engine::BoxCollider2D>();
}

namespace {
// The map's values have a more general type, hence the cast back to T. A pointer without an entry
// is left alone.
template <class T>
void Remapped(T*& pointer, const engine::CloneMap& map) {
  if (auto it = map.find(pointer); it != map.end()) pointer = dynamic_cast<T*>(it->second);
}
}  // namespace

// Every pointer to a part has to be listed here, or the copy would go on changing the source's
// part.
void RepeatSignObject::OnCloned(const engine::CloneMap& map) {
  Remapped(UpperDot, map);
  Remapped(LowerDot, map);
  Remapped(ThinVerticalBar, map);
  Remapped(ThickVerticalBar, map);
  Remapped(collider, map);
}

void RepeatSignObject::Setup(const SheetConfig& c, melodeck::RepeatSignType repeatSignType) {
  RepeatSignType = repeatSignType;
  // The sign of d mirrors the layout about the measure boundary: a start sign grows to the right,
  // an end sign to the left. With a bar offset of 8 and a dot offset of 10, the dots stand at 18
  // or -18.
  const float d = repeatSignType == melodeck::RepeatSignType::Start ? 1.0f : -1.0f;
  const float lines = c.HeightOfLinesSection();
  collider->set_size({c.ThinVerticalBarXScale + c.ThickVerticalBarXScale + c.RepeatDotScale + 5, lines + 20});
  collider->set_offset({d * c.RepeatDotXOffset, 0});
  const float dotX = d * (c.ThinVerticalBarXOffset + c.RepeatDotXOffset);
  TransformExtensions::SetLocalScaleXAndKeepAspect2D(*UpperDot, c.RepeatDotScale);
  TransformExtensions::SetLocalScaleXAndKeepAspect2D(*LowerDot, c.RepeatDotScale);
  UpperDot->set_localPosition({dotX, c.RepeatDotYOffset, 0});
  LowerDot->set_localPosition({dotX, -c.RepeatDotYOffset, 0});
  // The bar on the measure boundary is drawn thick, the inner one thin.
  ThinVerticalBar->set_localScale({c.ThickVerticalBarXScale, lines, 1});
  ThinVerticalBar->set_localPosition({0, 0, 0});
  ThickVerticalBar->set_localScale({c.ThinVerticalBarXScale, lines, 1});
  ThickVerticalBar->set_localPosition({d * c.ThinVerticalBarXOffset, 0, 0});
}

void RepeatSignObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  highlight.SpriteRenderer->set_sprite(highlight.StraightOutline);
  highlight.SpriteRenderer->set_size(collider->size());
  highlight.transform().set_localPosition({collider->offset().x, 0, 3});
}

RepeatSignObject* RepeatSignObject::CreateHighlight(const ScoreObject& scoreObject, melodeck::RepeatSignType repeatSignType) const {
  engine::GameObject* copy = engine::GameObject::Instantiate(gameObject());
  copy->transform().set_position(transform().position());
  copy->transform().set_rotation(engine::Quaternion::identity());
  // The copy was made without a parent, so the score's scale is multiplied in by hand: local scale
  // 1 in a score at 0.5 gives 0.5. SetParent with true then keeps this placement.
  copy->transform().set_localScale(engine::Vector3::Scale(transform().localScale(), scoreObject.transform().localScale()));
  auto* sign = copy->GetComponent<RepeatSignObject>();
  sign->RepeatSignType = repeatSignType;
  for (engine::Transform* part : {sign->UpperDot, sign->LowerDot, sign->ThinVerticalBar, sign->ThickVerticalBar}) {
    if (part == nullptr) continue;
    if (auto* r = part->GetComponent<engine::SpriteRenderer>()) {
      r->set_color(ScoreConsts::HIGHLIGHT_COLOR);
      // The dots are drawn in the highlight colour alone, like the bars.
      if (part == sign->UpperDot || part == sign->LowerDot) r->set_tint(engine::TintMode::Flat);
    }
  }
  copy->transform().SetParent(transform().parent(), true);
  if (sign->collider != nullptr) sign->collider->set_enabled(false);
  return sign;
}

void ScoreEndSignObject::Awake() {
  if (ThinVerticalBar == nullptr) ThinVerticalBar = transform().Find("ThinVerticalBar");
  if (ThickVerticalBar == nullptr) ThickVerticalBar = transform().Find("ThickVerticalBar");
}

// The bars stand as in an end repeat sign, with the inner bar left of the boundary, but without
// dots.
void ScoreEndSignObject::Setup(const SheetConfig& c) {
  const float lines = c.HeightOfLinesSection();
  ThinVerticalBar->set_localScale({c.ThickVerticalBarXScale, lines, 1});
  ThinVerticalBar->set_localPosition({0, 0, 0});
  ThickVerticalBar->set_localScale({c.ThinVerticalBarXScale, lines, 1});
  ThickVerticalBar->set_localPosition({-c.ThinVerticalBarXOffset, 0, 0});
}

}  // namespace melodeck
