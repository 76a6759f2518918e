/*
 * Fills the dragged copy from a header column, reading its label, sort and width once, so later
 * changes to the column do not show until Copy runs again.
 */
#include "io/filebrowser/FileBrowserHeaderDraggableColumn.h"

#include "io/filebrowser/FileBrowserHeaderColumn.h"
#include "io/filebrowser/SortArrow.h"

namespace melodeck {

void FileBrowserHeaderDraggableColumn::Copy(const FileBrowserHeaderColumn& column) {
  if (textField) textField->set_text(column.Text());
  SetSortType(column.GetSortType());
  if (rectTransform) {
    rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, column.Width());
  }
  if (layoutElement) layoutElement->preferredWidthValue = column.Width();
}

bool FileBrowserHeaderDraggableColumn::SetSortType(SortType sort) {
  if (sort == sortType_) return false;
  // A sort the arrow refuses leaves the stored one unchanged.
  if (!SortArrow::Show(sort, arrowImage, spacer)) return false;
  sortType_ = sort;
  return true;
}

}  // namespace melodeck
