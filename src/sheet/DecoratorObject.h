#pragma once

#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "sheet/ClickableSheetElement.h"
#include "sheet/DecoratorType.h"

namespace melodeck {

class NoteObject;
class SheetSkinner;

// An accidental, augmentation dot, tie or slur piece drawn with a note.
class DecoratorObject : public ClickableSheetElement {
 public:
  engine::SpriteRenderer* spriteRenderer = nullptr;
  DecoratorType Type = DecoratorType::Sharp;
  // The note the decorator belongs to.
  engine::Ref<melodeck::NoteObject> NoteObject;
  // The hit area: a box for accidentals, a circle for the dot, a polygon for ties and slurs.
  engine::Collider2D* collider = nullptr;

  DecoratorObject() { receivesUpdates_ = false; }
  void Awake() override;

  // Puts the skin's sprite for the decorator's type on its renderer.
  void Skin(const SheetSkinner& skinner);

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::SheetDecorator;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;
};

}  // namespace melodeck
