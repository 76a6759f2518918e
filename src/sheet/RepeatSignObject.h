#pragma once

#include "engine/physics2d/BoxCollider2D.h"
#include "score/RepeatTypes.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

class ScoreObject;

// A repeat start or end sign: two dots, a thin and a thick bar.
class RepeatSignObject : public ClickableSheetElement {
 public:
  engine::Transform* UpperDot = nullptr;
  engine::Transform* LowerDot = nullptr;
  engine::Transform* ThinVerticalBar = nullptr;
  engine::Transform* ThickVerticalBar = nullptr;
  engine::BoxCollider2D* collider = nullptr;
  melodeck::RepeatSignType RepeatSignType = melodeck::RepeatSignType::Start;

  RepeatSignObject() { receivesUpdates_ = false; }
  RepeatSignObject(const RepeatSignObject&) = default;
  void Awake() override;
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<RepeatSignObject>(*this); }
  void OnCloned(const engine::CloneMap& map) override;

  void Setup(const SheetConfig& sheetConfig, melodeck::RepeatSignType repeatSignType);
  // A copy coloured as a highlight, for the editor to drag and destroy.
  [[nodiscard]] RepeatSignObject* CreateHighlight(const ScoreObject& scoreObject, melodeck::RepeatSignType repeatSignType) const;

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::SheetRepeatSign;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;
};

// The final double bar: a thin bar left of a thick one.
class ScoreEndSignObject : public engine::Component {
 public:
  engine::Transform* ThinVerticalBar = nullptr;
  engine::Transform* ThickVerticalBar = nullptr;

  ScoreEndSignObject() { receivesUpdates_ = false; }
  void Awake() override;
  void Setup(const SheetConfig& sheetConfig);
};

}  // namespace melodeck
