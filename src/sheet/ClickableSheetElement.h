#pragma once

#include "engine/core/Component.h"
#include "sheet/SheetActionsUtils.h"

namespace engine {
class BoxCollider2D;
}

namespace melodeck {

class SheetConfig;
class SoftHighlightObject;

// Base of every sheet element the pointer can hit: it tells the hit test what it is and shapes
// the hover outline around itself.
class ClickableSheetElement : public engine::Component {
 public:
  [[nodiscard]] virtual SheetActionsUtils::PointerHitType GetPointerHitType() const = 0;
  virtual void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) = 0;

 protected:
  // The straight outline over a box collider of this element, at the box's real size.
  void OutlineBox(SoftHighlightObject& highlight, const engine::BoxCollider2D& box) const;
};

}  // namespace melodeck
