/*
 * Makes the title block a click target with its own hit type; one box collider gives both its
 * clickable area and the size of its highlight.
 */
#pragma once

#include "engine/physics2d/BoxCollider2D.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

// The clickable title and author block above the first line.
class ScoreInformationObject : public ClickableSheetElement {
 public:
  engine::BoxCollider2D* boxCollider = nullptr;

  ScoreInformationObject() { receivesUpdates_ = false; }
  void Awake() override {
    // A collider assigned beforehand is kept; otherwise the one beside this component is taken.
    if (boxCollider == nullptr) boxCollider = GetComponent<engine::BoxCollider2D>();
  }

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::ScoreInformation;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;
};

}  // namespace melodeck
