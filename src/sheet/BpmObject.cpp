/*
 * Fits the click box of a tempo text to the measured text and outlines that box as the highlight.
 */
#include "sheet/BpmObject.h"

#include "engine/core/GameObject.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void BpmObject::Awake() {
  if (text == nullptr) text = GetComponentInChildren<engine::TextRenderer>(true);
  if (boxCollider == nullptr) boxCollider = GetComponent<engine::BoxCollider2D>();
}

void BpmObject::Setup() { StartRoutine(SizeColliderLater()); }

engine::Routine BpmObject::SizeColliderLater() {
  // Each yield waits one frame, so the bounds are read only after the text has had time to be laid
  // out.
  co_yield nullptr;
  co_yield nullptr;
  if (text == nullptr || boxCollider == nullptr) co_return;
  const engine::Vector3 e = text->textBounds().extents;
  // Extents are half sizes: e.x = 60 gives a width of 120 + 80 = 200, centred at x = 60.
  boxCollider->set_size({2 * e.x + 80, 2 * e.y + 80});
  boxCollider->set_offset({e.x, 0});
}

void BpmObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  OutlineBox(highlight, *boxCollider);
}

}  // namespace melodeck
