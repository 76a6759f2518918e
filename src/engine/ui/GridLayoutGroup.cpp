/*
 * Arranges the children as equal cells in rows and columns. The two calculate methods report the
 * size such a grid needs, and SetCellsAlongAxis then sizes and places the cells. The reported
 * width comes from the child count and the constraint without looking at the rectangle, while a
 * flexible grid's height depends on the width the rectangle has by then. The horizontal layout
 * therefore has to be settled before the vertical calculation runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up, so a part-filled row or column counts as a whole one: 7 cells in rows of 3 give (7 +
// 3 - 1) / 3 = 3.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = fixed;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, fixed);
  } else {
    // A flexible grid can shrink to one column but prefers to be roughly square: 10 children give
    // ceil(3.16) = 4 columns.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float pad = static_cast<float>(padding.horizontal());
  // Each column brings one spacing and the last one's is taken off again: 4 columns of 100 with
  // spacing 10 and no padding give 4 * 110 - 10 = 430.
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                        pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int fixed = std::max(1, constraintCount);
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, fixed);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = fixed;
  } else {
    float width = rectTransform().rectSize().x;
    // The extra spacing makes up for the gap the last column lacks: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing a column that fits
    // exactly, and a rectangle too narrow for one cell still gets one column.
    int cellCountX = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
    minRows = CeilDiv(count, cellCountX);
  }
  float height = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes first; positions once both axes are known.
    for (RectTransform* child : children) {
      // With both anchors on the parent's top left corner, sizeDelta is the child's size itself
      // and does not vary with the parent.
      child->set_anchorMin({0, 1});
      child->set_anchorMax({0, 1});
      child->set_sizeDelta(cellSize);
    }
    return;
  }
  Vector2 size = rectTransform().rectSize();
  int cellCountX = 1, cellCountY = 1;
  int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = fixed;
    cellCountY = count > cellCountX ? CeilDiv(count, cellCountX) : 1;
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = fixed;
    cellCountX = count > cellCountY ? CeilDiv(count, cellCountY) : 1;
  } else {
    if (cellSize.x + spacing.x <= 0) cellCountX = 0x7fffffff;
    else cellCountX = std::max(1, static_cast<int>(std::floor((size.x - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                              (cellSize.x + spacing.x))));
    if (cellSize.y + spacing.y <= 0) cellCountY = 0x7fffffff;
    else cellCountY = std::max(1, static_cast<int>(std::floor((size.y - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                                              (cellSize.y + spacing.y))));
  }
  // The corner's number splits into right (remainder) and lower (quotient): LowerRight = 3 gives 1
  // and 1, LowerLeft = 2 gives 0 and 1.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualCellCountX, actualCellCountY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only the columns in use count towards the block that gets aligned: room for 5 columns with 3
    // children makes a block 3 wide.
    actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
    actualCellCountY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
    actualCellCountX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
  }
  Vector2 required(static_cast<float>(actualCellCountX) * cellSize.x + static_cast<float>(actualCellCountX - 1) * spacing.x,
                   static_cast<float>(actualCellCountY) * cellSize.y + static_cast<float>(actualCellCountY - 1) * spacing.y);
  Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Starting from the right or the bottom mirrors the index within the block: in 3 columns, 0
    // becomes 2.
    if (cornerX == 1) x = actualCellCountX - 1 - x;
    if (cornerY == 1) y = actualCellCountY - 1 - y;
    SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace engine
