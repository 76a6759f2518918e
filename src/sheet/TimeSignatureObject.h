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

  // The drawn width of the wider number, in the measure's units.
  [[nodiscard]] float NumbersWidth(const SheetConfig& sheetConfig) const;
  // Where the numbers' centre lies after the start of the signature's slot, and the slot's width:
  // the configured room, grown for numbers wider than one digit so they clear both neighbours.
  [[nodiscard]] float CentreOffset(const SheetConfig& sheetConfig) const;
  [[nodiscard]] float SlotWidth(const SheetConfig& sheetConfig) const;

  // What the collider routine computes from the two numbers' bounds.
  void SizeCollider();

 private:
  engine::Routine SizeColliderLater();
};

}  // namespace melodeck
