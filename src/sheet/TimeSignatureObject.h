#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "sheet/ClickableSheetElement.h"
#include "sheet/MusicNumberText.h"

namespace melodeck {

// A time signature: the beat count above the beat unit, in the music font's digits.
class TimeSignatureObject : public ClickableSheetElement {
 public:
  MusicNumberText* upper = nullptr;
  MusicNumberText* lower = nullptr;
  engine::BoxCollider2D* boxCollider = nullptr;

  void Awake() override;

  [[nodiscard]] MusicNumberText* Upper() const { return upper; }
  [[nodiscard]] MusicNumberText* Lower() const { return lower; }
  [[nodiscard]] engine::BoxCollider2D* Collider() const { return boxCollider; }

  void Setup(int nBeats, int beat);
  // Places both numbers and the object, then sizes the collider two frames from now.
  void Position(engine::Vector3 position, const SheetConfig& sheetConfig);

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::TimeSignature;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;

  // What the collider routine computes from the two numbers' bounds.
  void SizeCollider();

 private:
  engine::Routine SizeColliderLater();
};

}  // namespace melodeck
