#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/CallbackList.h"
#include "io/filebrowser/FileBrowserColumnType.h"
#include "io/filebrowser/FileBrowserHeaderColumn.h"
#include "io/filebrowser/FileBrowserHeaderDraggableColumn.h"
#include "io/filebrowser/FileBrowserHeaderSeparator.h"
#include "io/filebrowser/SortType.h"

namespace melodeck {

class FileBrowserDialog;

// The header above the file browser's list: its columns in display order with a separator each,
// the sort in force, widths and heights passed on to the lines through its events, reordering by
// dragging a column, and sideways scrolling with the list.
class FileBrowserHeader : public engine::Component {
 public:
  engine::Ref<FileBrowserDialog> dialog;
  engine::Ref<engine::Camera> dialogCamera;
  engine::Ref<engine::VerticalLayoutGroup> contentLayout;
  engine::Ref<engine::HorizontalLayoutGroup> headerLayout;
  engine::Ref<engine::RectTransform> contentRectTransform;
  engine::Ref<engine::RectTransform> headerRectTransform;
  engine::Ref<engine::Image> headerBackground;
  std::vector<engine::Ref<FileBrowserHeaderColumn>> columns;
  std::vector<engine::Ref<FileBrowserHeaderSeparator>> separators;
  engine::Ref<FileBrowserHeaderDraggableColumn> draggableColumn;

  CallbackList<int, float, FileBrowserColumnType> OnColumnWidthChanged;
  CallbackList<FileBrowserColumnType, SortType> OnSortTypeChanged;
  CallbackList<int, FileBrowserColumnType, int, FileBrowserColumnType> OnColumnMoved;

  void Setup();
  // Every column gets the height; the list's top padding and the background follow it.
  void SetHeight(float height);
  void SetWidth(FileBrowserColumnType type, float width);
  void SetWidth(int index, float width);
  // The sort in force without an event: the columns of `type` show it, the others none.
  void SetSortType(FileBrowserColumnType type, SortType sort);

  [[nodiscard]] FileBrowserColumnType CurrentColumnType() const { return currentColumnType_; }
  [[nodiscard]] SortType CurrentSortType() const { return currentSortType_; }
  [[nodiscard]] bool IsDraggingColumn() const { return isDraggingColumn_; }

  void LateUpdate() override;

  // The reorder's steps, public for the dialog's tests.
  void OnColumnBeginDrag(FileBrowserHeaderColumn* column);
  void OnColumnEndDrag(FileBrowserHeaderColumn* column);
  void TrySwap(FileBrowserHeaderColumn& dragged, float x, float startX);

 private:
  void SortTypeChanged(FileBrowserHeaderColumn* sender);
  void ColumnWidthChanged(FileBrowserHeaderColumn* sender);
  void SwapColumn(FileBrowserHeaderColumn& dragged, FileBrowserHeaderColumn& target);
  engine::Routine DragColumn(engine::Ref<FileBrowserHeaderColumn> column);
  [[nodiscard]] float PointerX() const;

  FileBrowserColumnType currentColumnType_ = FileBrowserColumnType::Name;
  SortType currentSortType_ = SortType::None;
  bool isDraggingColumn_ = false;
  engine::RoutineHandle columnDragRoutine_;
};

}  // namespace melodeck
