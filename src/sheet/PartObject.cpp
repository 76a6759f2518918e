/*
 * Lays out the name label of a part and, for a part with several staves, the bracket beside it.
 * Setup fills in the text and takes a bracket from the pool, PositionPartObject then sizes and
 * places label, collider and bracket, and DestroyPart hands the bracket and the object itself back
 * to their pools.
 */
#include "sheet/PartObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "sheet/BracketObject.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetConfig.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void PartObject::Awake() {
  if (partNameLabel == nullptr) partNameLabel = GetComponentInChildren<engine::TextRenderer>(true);
  if (boxCollider == nullptr) boxCollider = GetComponent<engine::BoxCollider2D>();
}

void PartObject::Setup(engine::Transform* parentTransform, const PartPtr& shownPart, bool useAbbreviatedName,
                       bool drawOnlyBrackets) {
  part = shownPart;
  transform().SetParent(parentTransform, false);
  const bool abbreviated = useAbbreviatedName && shownPart->AbbreviatedName && !shownPart->AbbreviatedName->empty();
  engine::GameObject& label = partNameLabel->gameObject();
  if (drawOnlyBrackets) {
    partNameLabel->set_text("");
    if (label.activeSelf()) label.SetActive(false);
  } else {
    partNameLabel->set_text(abbreviated ? *shownPart->AbbreviatedName : shownPart->Name);
    if (!label.activeSelf()) label.SetActive(true);
  }
  if (shownPart->Staves.size() > 1) {
    bracketObject = ScorePools::Take(ScorePools::Brackets);
    bracketObject->Setup(&transform(), true, true);
  }
}

float PartObject::GetPreferredWidth() const {
  if (measuredText_ != partNameLabel->text()) {
    measuredText_ = partNameLabel->text();
    preferredWidth_ = partNameLabel->GetPreferredValues(0).x;
    // New text also makes the cached height stale; -1 forces a new measurement even if the width
    // comes out the same.
    heightWidth_ = -1;
  }
  return preferredWidth_;
}

void PartObject::PositionPartObject(float x, float y, const melodeck::Part& shownPart, float widestPartNameLength,
                                    const SheetConfig& c) {
  const auto n = static_cast<float>(shownPart.Staves.size());
  const float h = c.StaffHeight, m = c.StaffVerticalMargin, g = c.MultipleStavesYSpaceBetweenStaves;
  const float total = g * (n - 1) + (h + 2 * m) * n;
  // With y as the centre of the first staff, this moves the label to the middle of all staves. Say
  // h = 40, m = 10, g = 20 and two staves: total is 140 and the shift is 20 + 10 - 70 = -40; for
  // one staff it is 0.
  transform().set_localPosition({x, h / 2 + m - total / 2 + y, 0});
  const float k = c.PartNameTextScale;
  partNameLabel->transform().set_localScale({k, k, 1});
  // Label units are scaled by k, so the limit is divided by it. GetPreferredWidth has to be called
  // before the test below, since it may reset heightWidth_.
  const float w = std::min(GetPreferredWidth(), widestPartNameLength / k);
  if (heightWidth_ != w) {
    heightWidth_ = w;
    preferredHeight_ = partNameLabel->GetPreferredValues(w).y;
  }
  const float height = preferredHeight_;
  partNameLabel->set_rectSize({w, height});
  partNameLabel->transform().set_localPosition({widestPartNameLength - w * k, 0, 0});
  boxCollider->set_size({std::max(w * k + 25, 100.0f), std::max(height * k + 25, 70.0f)});
  boxCollider->set_offset({widestPartNameLength - w * k / 2, 0});
  if (bracketObject != nullptr) {
    bracketObject->Position({c.PartNameSpacePaddingX + widestPartNameLength, 0, 0}, total, c.PartNameBracketWidth / 2,
                            c.BracketLineThickness, 90);
  }
}

void PartObject::DestroyPart() {
  if (bracketObject != nullptr) ScorePools::Give(ScorePools::Brackets, bracketObject);
  // Setup does not clear this for a part with one staff, so a reused object would otherwise
  // position a bracket it no longer owns.
  bracketObject = nullptr;
  ScorePools::Give(ScorePools::PartObjects, this);
}

void PartObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  OutlineBox(highlight, *boxCollider);
}

}  // namespace melodeck
