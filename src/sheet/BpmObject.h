/*
 * Declares the clickable tempo text, which pairs a text renderer with a collider. Changing the
 * text does not resize the collider, so Setup has to follow SetText when the length changes.
 */
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/text/TextRenderer.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

// The tempo text above a measure.
class BpmObject : public ClickableSheetElement {
 public:
  // Awake fills this and the collider only where they are still null.
  engine::TextRenderer* text = nullptr;
  engine::BoxCollider2D* boxCollider = nullptr;

  void Awake() override;

  // Needs the renderer to be present, as SetText does; neither checks for null.
  [[nodiscard]] const std::string& Text() const { return text->text(); }
  void SetText(std::string value) { text->set_text(std::move(value)); }
  [[nodiscard]] engine::BoxCollider2D* Collider() const { return boxCollider; }

  // Sizes the collider to the text two frames from now.
  void Setup();

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::Bpm;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;

 private:
  engine::Routine SizeColliderLater();
};

}  // namespace melodeck
