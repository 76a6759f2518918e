#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RaycastResult.h"
#include "sheet/SheetActionsUtils.h"

namespace melodeck {

class ClickableSheetElement;
class CustomGraphicRaycaster;
class DraggableMenuFigure;
class MeasureObject;
class NoteObject;
class PartObject;
class ScoreObject;
class SheetZoomAndDrag;

// What the pointer is over: a figure of the figure library, one clickable element of the drawn
// sheet, or nothing. Overlapping sheet elements are ordered by fixed tie-breaks, and those the
// current state cannot act on are skipped. Also converts positions between the screen, the sheet
// camera's world and the UI camera's world. Allocates nothing per query.
class PointerHitCalculator : public engine::Component {
 public:
  using State = SheetActionsUtils::State;
  using PointerHitData = SheetActionsUtils::PointerHitData;
  using PointerHitType = SheetActionsUtils::PointerHitType;

  static constexpr int kMaxHits = 10;
  static constexpr const char* kMenuFiguresTag = "Menu Figures";
  static constexpr const char* kMeasureHighlightTag = "Measure Highlight";

  PointerHitCalculator() { receivesUpdates_ = false; }

  engine::Ref<engine::Camera> sheetCamera;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<CustomGraphicRaycaster> graphicRaycaster;
  engine::Ref<SheetZoomAndDrag> sheetZoomAndDrag;
  engine::Ref<ScoreObject> scoreObject;

  // Fills `hitData` for the pointer (or `position`, in the sheet's world) and returns it.
  PointerHitData& CalculatePointerHit(State currentState, std::optional<engine::Vector3> position, PointerHitData& hitData);
  [[nodiscard]] PointerHitData CalculatePointerHit(State currentState, std::optional<engine::Vector3> position = std::nullopt);

  [[nodiscard]] engine::Vector3 CalculatePointerPositionInWorld() const;
  [[nodiscard]] engine::Vector3 CalculatePointerPositionInUIWorld() const;
  [[nodiscard]] engine::Vector3 UIToWorldPosition(engine::Vector3 uiWorldPosition) const;
  [[nodiscard]] engine::Vector3 WorldToScreenPosition(engine::Vector3 worldPosition) const;
  // The top-most UI graphic under the pointer this frame, when it is on the layer "UI".
  [[nodiscard]] std::optional<engine::RaycastResult> CalculateHoveredUIObject() const;

  // Whether an element of this type may be pressed in Delete; throws std::invalid_argument for
  // a type outside the enumeration.
  [[nodiscard]] static bool CanBeDeleted(PointerHitType type);
  // The hit order: negative puts `a` first.
  [[nodiscard]] static int CompareHits(const engine::RaycastHit2D& a, const engine::RaycastHit2D& b, engine::Vector2 pointer);

 private:
  void LookUpElement(engine::Transform* candidate);
  void FillObjects(PointerHitType type);
  [[nodiscard]] bool IsIgnored(State state, PointerHitType type) const;
  [[nodiscard]] bool CanReuseElement(const engine::Transform* candidate) const;

  std::array<engine::RaycastHit2D, kMaxHits> hits_{};
  engine::Ref<engine::Transform> prevHitTransform_;
  engine::Ref<DraggableMenuFigure> prevHitDraggableFigure_;
  engine::Ref<NoteObject> noteObj_;
  engine::Ref<MeasureObject> measureObj_;
  engine::Ref<PartObject> partObj_;
  engine::Ref<ClickableSheetElement> clickableSheetElement_;
};

}  // namespace melodeck
