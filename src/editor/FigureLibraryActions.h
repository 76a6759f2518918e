#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace melodeck {

class DraggableMenuFigure;
class ScoreObject;
class SelectionsController;

// The sheet-side copies of figure-library figures: the figure being inserted with the Insert
// tool, which follows the pointer over the sheet, and the figure being dragged out of the
// library. A copy lives under the drawn score, in sheet units with the sheet's skin, on a layer
// the hit test ignores. Copies are destroyed, not pooled.
class FigureLibraryActions : public engine::Component {
 public:
  static constexpr float kNoteSpacing = 55;
  static constexpr float kNoteScaleFactor = 1.35f;
  static constexpr float kDotScale = 48;
  static constexpr float kDecoratorScale = 72;

  FigureLibraryActions() { receivesUpdates_ = false; }

  engine::Ref<engine::Camera> sheetOverlayCamera;
  engine::Ref<SelectionsController> selections;
  engine::Ref<ScoreObject> scoreObject;

  [[nodiscard]] DraggableMenuFigure* FigureToInsert() const { return figureToInsert_.get(); }
  [[nodiscard]] DraggableMenuFigure* FigureToDrag() const { return figureToDrag_.get(); }

  void CreateFigureToInsert(DraggableMenuFigure* figure);
  void CreateFigureToDrag(DraggableMenuFigure* figure);
  void StopDrag();
  void StopInsert();
  void DeactivateFigureToInsert();

 private:
  [[nodiscard]] DraggableMenuFigure* CreateCopy(DraggableMenuFigure* figure) const;
  void DisableOverlayCamera();

  engine::Ref<DraggableMenuFigure> figureToInsert_;
  engine::Ref<DraggableMenuFigure> figureToDrag_;
};

}  // namespace melodeck
