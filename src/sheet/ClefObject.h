#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "score/ClefType.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

// The clef at the start of a measure, with its octave-change sign when it has one.
class ClefObject : public ClickableSheetElement {
 public:
  engine::SpriteRenderer* Clef = nullptr;
  // Taken from the octave-change pool by the measure.
  engine::SpriteRenderer* OctaveChange = nullptr;
  engine::BoxCollider2D* collider = nullptr;
  static constexpr float octaveChangeMargin = 0.05f;

  ClefObject() { receivesUpdates_ = false; }
  void Awake() override;
  [[nodiscard]] engine::BoxCollider2D* Collider() const { return collider; }

  void Position(engine::Vector3 position, ClefType clefType, const SheetConfig& sheetConfig);
  void PositionAndScaleOctaveChange(int octaveChangeValue, const SheetConfig& sheetConfig);
  void SetRendererAndColliderSize(int octaveChangeValue, const SheetConfig& sheetConfig, ClefType clefType);

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::SheetClef;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;
};

}  // namespace melodeck
