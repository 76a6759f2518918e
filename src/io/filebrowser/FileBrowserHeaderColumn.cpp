/*
 * Holds one header column's sort, width and height, and reports changes to whoever subscribed.
 * Clicks go through ScrollSortType, which changes the arrow before raising the event; SetSortType
 * on its own stays silent, so the header can clear columns with it. Widths and heights live in the
 * layout element, and without one they read as 0 and cannot be set.
 */
#include "io/filebrowser/FileBrowserHeaderColumn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "io/filebrowser/SortArrow.h"

namespace melodeck {

// The camera looks along +z, so the axis out of the screen is -z.
const engine::Quaternion FileBrowserHeaderColumn::upRotation = engine::Quaternion::AngleAxis(-90, engine::Vector3(0, 0, -1));
const engine::Quaternion FileBrowserHeaderColumn::downRotation = engine::Quaternion::AngleAxis(90, engine::Vector3(0, 0, -1));

// A visible arrow turned to neither direction leaves the sort as it was.
void FileBrowserHeaderColumn::Setup() {
  if (!arrowImage || !arrowImage->gameObject().activeSelf()) {
    sortType_ = SortType::None;
    return;
  }
  const engine::Quaternion rotation = arrowImage->transform().localRotation();
  // For unit quaternions the dot product is the cosine of half the angle between them, so this
  // allows about 0.16 degrees.
  if (engine::Quaternion::Dot(rotation, upRotation) > 0.999999f) sortType_ = SortType::Ascending;
  else if (engine::Quaternion::Dot(rotation, downRotation) > 0.999999f) sortType_ = SortType::Descending;
}

void FileBrowserHeaderColumn::ScrollSortType() {
  // A click that arrives before OnEndDrag, at the end of a reorder, must not change the sort.
  if (isDragging_) return;
  switch (sortType_) {
    case SortType::None:
    case SortType::Descending: SetSortType(SortType::Ascending); break;
    case SortType::Ascending: SetSortType(SortType::Descending); break;
    default:
      engine::Debug::LogError("No valid SortType found");
      return;
  }
  OnSortTypeChanged.Invoke(this);
}

bool FileBrowserHeaderColumn::SetSortType(SortType sort) {
  if (sort == sortType_) return false;
  // The sort is stored only once the arrow accepted it, so the two stay in agreement.
  if (!SortArrow::Show(sort, arrowImage, spacer)) return false;
  sortType_ = sort;
  return true;
}

bool FileBrowserHeaderColumn::SetColumnType(FileBrowserColumnType newType) {
  if (newType == columnType_) return false;
  columnType_ = newType;
  return true;
}

float FileBrowserHeaderColumn::Width() const { return layoutElement ? layoutElement->preferredWidthValue : 0.0f; }

void FileBrowserHeaderColumn::SetWidth(float value) {
  if (!layoutElement) return;
  // With a minimum of 50, asking for 20 gives 50. Comparing after the limits means that pushing
  // further below the minimum raises no more events.
  const float width = std::max({value, layoutElement->minWidthValue, 0.1f});
  if (layoutElement->preferredWidthValue == width) return;
  layoutElement->preferredWidthValue = width;
  OnColumnWidthChanged.Invoke(this);
}

float FileBrowserHeaderColumn::Height() const { return layoutElement ? layoutElement->preferredHeightValue : 0.0f; }

void FileBrowserHeaderColumn::SetHeight(float value) {
  if (!layoutElement) return;
  const float height = std::max({value, layoutElement->minHeightValue, 0.1f});
  if (layoutElement->preferredHeightValue == height) return;
  layoutElement->preferredHeightValue = height;
  if (!textField) return;
  // With the defaults, a height of 60 gives 28, 90 is held at 28 and 10 is held at 7.
  const float size = std::clamp(height * baseFontSize / baseHeight, baseFontSize * minFontSize, baseFontSize * maxFontSize);
  if (textField->fontSize() != size) textField->set_fontSize(size);
}

void FileBrowserHeaderColumn::OnPointerClick(engine::PointerEventData& eventData) { ScrollSortType(); }

void FileBrowserHeaderColumn::OnBeginDrag(engine::PointerEventData& eventData) {
  // Set before the event, so listeners already see the column as dragged.
  isDragging_ = true;
  OnColumnBeginDrag.Invoke(this);
}

void FileBrowserHeaderColumn::OnEndDrag(engine::PointerEventData& eventData) {
  isDragging_ = false;
  OnColumnEndDrag.Invoke(this);
}

}  // namespace melodeck
