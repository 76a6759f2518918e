/*
 * Shows two stacked numbers, works out the room they need in a measure and fits the click box
 * around them. The widths come from the bounds of the current text, so Setup has to come before
 * CentreOffset and SlotWidth are asked for. Position then places everything and starts the routine
 * that ends in SizeCollider.
 */
#include "sheet/TimeSignatureObject.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "sheet/SheetConfig.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

// References that are already set are kept, and only empty ones are looked up by child name. Setup
// and Position need both numbers to be found.
void TimeSignatureObject::Awake() {
  if (boxCollider == nullptr) boxCollider = GetComponent<engine::BoxCollider2D>();
  if (upper == nullptr) {
    if (engine::Transform* t = transform().Find("Upper")) upper = t->GetComponent<MusicNumberText>();
  }
  if (lower == nullptr) {
    if (engine::Transform* t = transform().Find("Lower")) lower = t->GetComponent<MusicNumberText>();
  }
}

void TimeSignatureObject::Setup(int nBeats, int beat) {
  upper->SetText(std::to_string(nBeats));
  lower->SetText(std::to_string(beat));
}

void TimeSignatureObject::Position(engine::Vector3 position, const SheetConfig& c) {
  const float k = c.TimeSignatureTextScale;
  upper->transform().set_localScale({k, k, 1});
  lower->transform().set_localScale({k, k, 1});
  upper->transform().set_localPosition({0, c.TimeSignatureUpperOffset, 1});
  lower->transform().set_localPosition({0, c.TimeSignatureLowerOffset, 1});
  transform().set_localPosition(position);
  StartRoutine(SizeColliderLater());
}

namespace {
// The least room kept between the numbers and the sign before them.
constexpr float kMarginBefore = 7;
}  // namespace

// Text bounds are taken before scaling, hence the factor; a missing number counts as zero width.
float TimeSignatureObject::NumbersWidth(const SheetConfig& c) const {
  const float u = upper != nullptr ? upper->textBounds().size().x : 0.0f;
  const float l = lower != nullptr ? lower->textBounds().size().x : 0.0f;
  return std::max(u, l) * c.TimeSignatureTextScale;
}

// With a configured space of 25, numbers 24 wide stay at 25, while numbers 60 wide move the centre
// to 7 + 30 = 37.
float TimeSignatureObject::CentreOffset(const SheetConfig& c) const {
  return std::max(c.SpaceBeforeTimeSignature, kMarginBefore + NumbersWidth(c) / 2);
}

// The slot starts to grow at the same width as CentreOffset, so it never jumps. With 25 before and
// 30 after, the trailing room is 12: numbers 24 wide keep the slot of 55, and numbers 60 wide need
// 37 + 30 + 12 = 79.
float TimeSignatureObject::SlotWidth(const SheetConfig& c) const {
  const float after = c.SpaceAfterTimeSignature - c.SpaceBeforeTimeSignature + kMarginBefore;
  return std::max(c.SpaceBeforeTimeSignature + c.SpaceAfterTimeSignature, CentreOffset(c) + NumbersWidth(c) / 2 + after);
}

engine::Routine TimeSignatureObject::SizeColliderLater() {
  co_yield nullptr;
  co_yield nullptr;
  SizeCollider();
}

void TimeSignatureObject::SizeCollider() {
  // Without the collider or either number, the box keeps the size it has.
  if (boxCollider == nullptr || upper == nullptr || lower == nullptr) return;
  const engine::Bounds u = upper->textBounds(), l = lower->textBounds();
  const engine::Vector3 up = upper->transform().localPosition(), lp = lower->transform().localPosition();
  // Each side is taken from whichever number reaches further, the upper one on a tie. Centred
  // numbers with half widths of 30 and 12 give -30 to 30, a width of 60.
  const bool upperRight = u.center.x + u.extents.x >= l.center.x + l.extents.x;
  const float right = upperRight ? u.center.x + u.extents.x + up.x : l.center.x + l.extents.x + lp.x;
  const bool upperLeft = u.center.x - u.extents.x <= l.center.x - l.extents.x;
  const float left = upperLeft ? u.center.x - u.extents.x + up.x : l.center.x - l.extents.x + lp.x;
  const float w = right - left;
  const float top = u.center.y + u.extents.y + up.y, bottom = l.center.y - l.extents.y + lp.y;
  boxCollider->set_size({std::min(w, 95.0f), top - bottom});
  boxCollider->set_offset({w / 4, 0});
}

void TimeSignatureObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  OutlineBox(highlight, *boxCollider);
}

}  // namespace melodeck
