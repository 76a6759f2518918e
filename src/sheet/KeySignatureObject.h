#pragma once

#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "score/KeySignature.h"
#include "sheet/ClickableSheetElement.h"
#include "sheet/KeySignatureDecorator.h"

namespace melodeck {

class DynamicValuesConfig;

// A key signature (or its cancellation by naturals) at the start of a measure.
class KeySignatureObject : public ClickableSheetElement {
 public:
  std::vector<KeySignatureDecorator*> Accidentals;
  engine::BoxCollider2D* boxCollider = nullptr;

  KeySignatureObject() { receivesUpdates_ = false; }
  void Awake() override;
  [[nodiscard]] engine::BoxCollider2D* Collider() const { return boxCollider; }

  // Places the accidentals at the pen (one height offset each), advancing it, and fits the collider.
  void Position(const std::vector<float>& positions, const KeySignature& keySignature, DynamicValuesConfig& config,
                const SheetConfig& sheetConfig);
  // Gives the accidentals back to the pools of their types.
  void DestroyAccidentals();

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::KeySignature;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;

 private:
  void SetupCollider(float margin);
};

}  // namespace melodeck
