#pragma once

#include "engine/math/Color.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

class BracketObject;

// A repeat-ending bracket over a measure, with its number on the first measure of the ending.
class RepeatEndingObject : public ClickableSheetElement {
 public:
  engine::Transform* Text = nullptr;
  BracketObject* Bracket = nullptr;
  engine::BoxCollider2D* BoxCollider = nullptr;

  RepeatEndingObject() { receivesUpdates_ = false; }
  void Awake() override;

  void SetupCollider();
  void SetColor(engine::Color textColor, engine::Color bracketColor);

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::SheetRepeatEnding;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;
};

}  // namespace melodeck
