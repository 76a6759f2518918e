#pragma once

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/text/TextRenderer.h"
#include "score/Part.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

class BracketObject;

// The part-name label at the start of a measure line, with the bracket joining the part's staves.
class PartObject : public ClickableSheetElement {
 public:
  engine::TextRenderer* partNameLabel = nullptr;
  engine::BoxCollider2D* boxCollider = nullptr;
  BracketObject* bracketObject = nullptr;
  PartPtr part;

  PartObject() { receivesUpdates_ = false; }
  void Awake() override;

  // The label's rectangle: the text renderer laid out in a rectangle of its own.
  [[nodiscard]] engine::TextRenderer* PartNameRectTransform() const { return partNameLabel; }
  [[nodiscard]] const std::string& PartNameText() const { return partNameLabel->text(); }
  [[nodiscard]] const PartPtr& Part() const { return part; }

  void Setup(engine::Transform* parentTransform, const PartPtr& shownPart, bool useAbbreviatedName, bool drawOnlyBrackets);
  // The label's preferred width for its text, in the label's own units.
  [[nodiscard]] float GetPreferredWidth() const;
  void PositionPartObject(float x, float y, const melodeck::Part& shownPart, float widestPartNameLength,
                          const SheetConfig& sheetConfig);
  void DestroyPart();

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::PartObject;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;

 private:
  // Text layouts of the label, kept while its text stays: every pass asks for them.
  mutable std::string measuredText_;
  mutable float preferredWidth_ = 0;
  mutable float heightWidth_ = -1;
  mutable float preferredHeight_ = 0;
};

}  // namespace melodeck
