/*
 * Keeps the header's columns, their sort and their order consistent, and turns the events of
 * single columns into events that carry an index or a type. Setup subscribes to the columns and
 * has to run before their events can arrive here. A reorder runs from OnColumnBeginDrag into the
 * DragColumn routine, which moves a copy with the pointer and calls TrySwap, until OnColumnEndDrag
 * stops it. The order in `columns` is the shared state: the indexes sent out are positions in it,
 * so listeners must keep the same order.
 */
#include "io/filebrowser/FileBrowserHeader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Cursor.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/PointerWorld.h"
#include "io/filebrowser/SiblingOrder.h"

namespace melodeck {

namespace {

// The world span of a rectangle along x.
void WorldSpan(const engine::RectTransform& rect, float& left, float& right) {
  // Corners 0 and 2 are taken as opposite ones; min and max keep left below right even for a
  // mirrored rectangle.
  const auto corners = rect.GetWorldCorners();
  left = std::min(corners[0].x, corners[2].x);
  right = std::max(corners[0].x, corners[2].x);
}

// Null when the component does not sit on a RectTransform. TrySwap dereferences the result, so the
// columns must have one.
engine::RectTransform* RectOf(const engine::Component& component) {
  return dynamic_cast<engine::RectTransform*>(&component.transform());
}

}  // namespace

// Call it once: each call adds another set of handlers to every column.
void FileBrowserHeader::Setup() {
  if (draggableColumn) draggableColumn->gameObject().SetActive(false);
  engine::Ref<FileBrowserHeader> self(this);
  for (const auto& column : columns) {
    if (!column) continue;
    // Has to come before GetSortType below, because the column reads its sort from its arrow here.
    // If several columns show an arrow, the last one sets the header's sort.
    column->Setup();
    column->OnSortTypeChanged.Add([self](FileBrowserHeaderColumn* c) {
      if (self) self->SortTypeChanged(c);
    });
    column->OnColumnWidthChanged.Add([self](FileBrowserHeaderColumn* c) {
      if (self) self->ColumnWidthChanged(c);
    });
    column->OnColumnBeginDrag.Add([self](FileBrowserHeaderColumn* c) {
      if (self) self->OnColumnBeginDrag(c);
    });
    column->OnColumnEndDrag.Add([self](FileBrowserHeaderColumn* c) {
      if (self) self->OnColumnEndDrag(c);
    });
    if (column->GetSortType() != SortType::None) {
      currentColumnType_ = column->ColumnType();
      currentSortType_ = column->GetSortType();
    }
  }
}

void FileBrowserHeader::SetHeight(float height) {
  for (const auto& column : columns) {
    if (column) column->SetHeight(height);
  }
  if (contentLayout) {
    // The fraction is cut off before the margin is added: a height of 30.7 gives 40.
    const int top = static_cast<int>(height) + 10;
    if (contentLayout->padding.top != top) contentLayout->padding.top = top;
  }
  if (headerBackground && headerLayout) {
    auto& rect = dynamic_cast<engine::RectTransform&>(headerBackground->transform());
    // A height of 30 with paddings of 4 above and below gives a background of 38.
    const float backgroundHeight = static_cast<float>(headerLayout->padding.top) + height + static_cast<float>(headerLayout->padding.bottom);
    if (rect.rectSize().y != backgroundHeight) rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, backgroundHeight);
  }
}

void FileBrowserHeader::SetWidth(FileBrowserColumnType type, float width) {
  for (const auto& column : columns) {
    if (column && column->ColumnType() == type) column->SetWidth(width);
  }
}

void FileBrowserHeader::SetWidth(int index, float width) {
  if (index >= 0 && index < static_cast<int>(columns.size()) && columns[static_cast<size_t>(index)]) {
    columns[static_cast<size_t>(index)]->SetWidth(width);
  }
}

void FileBrowserHeader::SetSortType(FileBrowserColumnType type, SortType sort) {
  currentColumnType_ = type;
  currentSortType_ = sort;
  for (const auto& column : columns) {
    if (column) column->SetSortType(column->ColumnType() == type ? sort : SortType::None);
  }
}

// The sender has already changed its own sort; this records it, reports it and clears the others.
// The event is raised inside the loop, so a listener may run while later columns still show their
// old arrow.
void FileBrowserHeader::SortTypeChanged(FileBrowserHeaderColumn* sender) {
  if (sender == nullptr) return;
  for (const auto& column : columns) {
    if (!column) continue;
    if (column->ColumnType() == sender->ColumnType()) {
      currentColumnType_ = column->ColumnType();
      currentSortType_ = column->GetSortType();
      OnSortTypeChanged.Invoke(currentColumnType_, currentSortType_);
    } else {
      // The column's SetSortType raises no event, so clearing does not lead back here.
      column->SetSortType(SortType::None);
    }
  }
}

// Finds the column by identity, not by type, so the index is its place after any reordering.
void FileBrowserHeader::ColumnWidthChanged(FileBrowserHeaderColumn* sender) {
  const auto found = std::find_if(columns.begin(), columns.end(), [sender](const auto& c) { return c.get() == sender; });
  if (found == columns.end()) {
    engine::Debug::LogError("Column not in header column list!");
    return;
  }
  // Sends the width the column settled on after its lower limits, not the one asked for.
  OnColumnWidthChanged.Invoke(static_cast<int>(found - columns.begin()), sender->Width(), sender->ColumnType());
}

// Copies only x from the list's content, after the frame's updates, so the header scrolls sideways
// with the list but keeps its own height on screen.
void FileBrowserHeader::LateUpdate() {
  if (!contentRectTransform || !headerRectTransform) return;
  const engine::Vector2 header = headerRectTransform->anchoredPosition();
  const float contentX = contentRectTransform->anchoredPosition().x;
  if (header.x != contentX) headerRectTransform->set_anchoredPosition({contentX, header.y});
}

float FileBrowserHeader::PointerX() const {
  const engine::RectTransform* rect = headerRectTransform ? headerRectTransform.get() : RectOf(*this);
  return PointerWorld::Position(*rect, dialogCamera.get()).x;
}

void FileBrowserHeader::OnColumnBeginDrag(FileBrowserHeaderColumn* column) {
  if (column == nullptr) return;
  // A drag still running is kept, so two routines never move the copy at once.
  if (!columnDragRoutine_.valid() || columnDragRoutine_.isDone()) {
    columnDragRoutine_ = StartRoutine(DragColumn(engine::Ref<FileBrowserHeaderColumn>(column)));
  }
  // While this is set the separators ignore the pointer entering and leaving, so the normal cursor
  // set below stays.
  isDraggingColumn_ = true;
  if (dialog) engine::Cursor::SetCursor(dialog->NormalCursorTexture().get(), FileBrowserDialog::NormalCursorHotspot);
}

// DragColumn loops until stopped from here. The log branch is reached when it ended by itself, for
// want of a copy or column; the copy and the flag are reset either way.
void FileBrowserHeader::OnColumnEndDrag(FileBrowserHeaderColumn* column) {
  if (columnDragRoutine_.valid() && !columnDragRoutine_.isDone()) {
    StopRoutine(columnDragRoutine_);
  } else {
    engine::Debug::Log("Drag stopped but we weren't dragging anything.");
  }
  columnDragRoutine_ = engine::RoutineHandle();
  if (draggableColumn) draggableColumn->gameObject().SetActive(false);
  isDraggingColumn_ = false;
}

engine::Routine FileBrowserHeader::DragColumn(engine::Ref<FileBrowserHeaderColumn> column) {
  if (!column || !draggableColumn || !draggableColumn->rectTransform) co_return;
  engine::RectTransform& copy = *draggableColumn->rectTransform;
  draggableColumn->Copy(*column);
  const engine::Vector3 place = column->transform().localPosition();
  // Takes over x alone. The copy and the columns need parents with the same local space for the
  // two to line up.
  copy.set_localPosition({place.x, copy.localPosition().y, copy.localPosition().z});
  draggableColumn->gameObject().SetActive(true);
  // Every later position is worked out from these two start values, so rounding does not add up
  // over a long drag.
  const float copyStartX = copy.localPosition().x;
  const float startX = PointerX();
  float previousX = startX;
  // World distances in the copy's local units.
  const float scale = copy.lossyScale().x != 0 ? copy.lossyScale().x : 1.0f;
  for (;;) {
    co_yield nullptr;
    // The column may have gone while the routine was suspended, so it is tested again after each
    // yield.
    if (!column) co_return;
    const float x = PointerX();
    if (x == previousX) continue;
    const engine::Vector3 at = copy.localPosition();
    // At a scale of 2, a pointer 50 world units to the right moves the copy by 25.
    copy.set_localPosition({copyStartX + (x - startX) / scale, at.y, at.z});
    TrySwap(*column, x, startX);
    previousX = x;
  }
}

// Looks for the column under the pointer and trades places with it once the pointer is far enough
// across. `x` and `startX` are world positions; the direction is that of the whole drag, not of
// the last move.
void FileBrowserHeader::TrySwap(FileBrowserHeaderColumn& dragged, float x, float startX) {
  FileBrowserHeaderColumn* target = nullptr;
  float targetLeft = 0, targetRight = 0;
  for (const auto& column : columns) {
    if (!column || column.get() == &dragged) continue;
    float left = 0, right = 0;
    WorldSpan(*RectOf(*column), left, right);
    if (x >= left && x <= right) {
      target = column.get();
      targetLeft = left;
      targetRight = right;
      break;
    }
  }
  if (target == nullptr) return;
  // Becomes -1, 0 or 1: a distance of 0.6 truncates to 0, -3.7 to -3 and then -1.
  const float d = std::clamp(std::trunc(x - startX), -1.0f, 1.0f);
  float draggedLeft = 0, draggedRight = 0;
  WorldSpan(*RectOf(dragged), draggedLeft, draggedRight);
  const float targetCentre = (targetLeft + targetRight) * 0.5f, targetWidth = targetRight - targetLeft;
  // Moving right, a target from 100 to 300 has its far edge at 300, so a dragged column 80 wide
  // swaps once x passes 220. That is about where it then lies, so the pointer is over it and the
  // swap does not flip back.
  if (draggedRight - draggedLeft > std::fabs(x - (targetCentre + targetWidth * d * 0.5f))) SwapColumn(dragged, *target);
}

// Exchanges two places and does not shift those between: A B C with A dragged onto C becomes C B
// A.
void FileBrowserHeader::SwapColumn(FileBrowserHeaderColumn& dragged, FileBrowserHeaderColumn& target) {
  auto indexOf = [this](const FileBrowserHeaderColumn& c) {
    return static_cast<size_t>(std::find_if(columns.begin(), columns.end(), [&c](const auto& r) { return r.get() == &c; }) -
                               columns.begin());
  };
  const size_t i = indexOf(dragged), j = indexOf(target);
  // A column that is not in the list gets the index columns.size().
  if (i >= columns.size() || j >= columns.size()) return;
  std::swap(columns[i], columns[j]);
  if (i < separators.size() && j < separators.size()) {
    // The separator at each place moves along with its column.
    std::swap(separators[i], separators[j]);
    if (separators[i] && separators[j]) SwapSiblings(separators[i]->transform(), separators[j]->transform());
  }
  SwapSiblings(dragged.transform(), target.transform());
  // Raised after the header's own swap, yet with the old places: `i` is where the dragged column
  // was, `j` where the target was. ColumnMoved checks its cells against exactly that.
  OnColumnMoved.Invoke(static_cast<int>(i), dragged.ColumnType(), static_cast<int>(j), target.ColumnType());
}

}  // namespace melodeck
