/*
 * Fits the soft highlight to the title block's collider, so that the highlighted area matches the
 * area that takes clicks.
 */
#include "sheet/ScoreInformationObject.h"

#include "engine/core/GameObject.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void ScoreInformationObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  highlight.SpriteRenderer->set_size(boxCollider->size());
  highlight.transform().set_localPosition({0, boxCollider->offset().y, 3});
}

}  // namespace melodeck
