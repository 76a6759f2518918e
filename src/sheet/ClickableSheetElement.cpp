/*
 * Fits the highlight's straight outline to a box collider, dividing the element's scale out of the
 * transform and multiplying it into the sprite size: a box 2 wide at scale 3 gives scale 1/3 and
 * size 6.
 */
#include "sheet/ClickableSheetElement.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void ClickableSheetElement::OutlineBox(SoftHighlightObject& highlight, const engine::BoxCollider2D& box) const {
  const engine::Vector3 s = transform().localScale();
  highlight.SpriteRenderer->set_sprite(highlight.StraightOutline);
  highlight.transform().set_localScale({1 / s.x, 1 / s.y, s.z});
  const engine::Vector2 c = box.size(), o = box.offset();
  highlight.SpriteRenderer->set_size({c.x * s.x, c.y * s.y});
  highlight.transform().set_localPosition({o.x, o.y, 0});
}

}  // namespace melodeck
