/*
 * Declares a layout group whose horizontal and vertical steps share one private routine, told
 * apart by the axis number; the public fields are its settings.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the children in a grid of equal cells.
class GridLayoutGroup : public LayoutGroup {
 public:
  // The numbers matter: the layout code takes value % 2 as "right" and value / 2 as "lower".
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  // Used by the two fixed constraints only; values below 1 count as 1.
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace engine
