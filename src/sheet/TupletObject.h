#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "score/IndexRange.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

class BracketObject;
class NoteObject;
class SheetSkinner;

// A tuplet's number with a half-bracket on each side, owned by the first note of its range.
class TupletObject : public ClickableSheetElement {
 public:
  engine::Transform* Number = nullptr;
  BracketObject* LeftBracket = nullptr;
  BracketObject* RightBracket = nullptr;
  engine::BoxCollider2D* boxCollider = nullptr;
  static constexpr float TUPLET_POSITION_ADD_X = 0.35f;
  static constexpr float TUPLET_POSITION_ADD_Y = 5;
  static constexpr float TUPLET_POSITION_ADD_Y_WHEN_INVERTED = 2;
  int number = 3;

  TupletObject() { receivesUpdates_ = false; }
  void Awake() override;

  void SetNumber(int value) { number = value; }
  void Skin(const SheetSkinner& skinner);
  // Places the sign over (or under) the notes of the range; it must already be a child of the first.
  void PositionTuplet(const std::vector<engine::Ref<NoteObject>>& noteObjects, IndexRange range, NoteObject& farthestNote,
                      bool isPlacedAbove, std::optional<float> farthestPoint);
  // Shows or hides both half-brackets.
  void SetBracketsShown(bool shown);

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::Tuplet;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;

 private:
  void PositionBracket(BracketObject& bracket, float x, float width, float hookHeight, float thickness, bool isPlacedAbove);
  void SetupCollider(float xMin, float xMax);
  // The room the number takes between the brackets, in the Number transform's units.
  [[nodiscard]] float NumberWidth() const;
  engine::SpriteRenderer* numberRenderer_ = nullptr;
  // Side-by-side digits of a number that one sprite does not show, under Number.
  std::vector<engine::SpriteRenderer*> digitRenderers_;
  float digitsWidth_ = 0;
};

}  // namespace melodeck
