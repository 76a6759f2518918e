#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "io/filebrowser/SortType.h"

namespace melodeck {

class FileBrowserHeaderColumn;

// The copy of a header column that follows the pointer while the column is dragged to another
// place.
class FileBrowserHeaderDraggableColumn : public engine::Component {
 public:
  FileBrowserHeaderDraggableColumn() { receivesUpdates_ = false; }

  engine::Ref<engine::Image> arrowImage;
  engine::Ref<engine::GameObject> spacer;
  engine::Ref<engine::Text> textField;
  engine::Ref<engine::LayoutElement> layoutElement;
  engine::Ref<engine::RectTransform> rectTransform;

  // Takes the column's label, sort and arrow, and its preferred width as its own width (keeping
  // its own height).
  void Copy(const FileBrowserHeaderColumn& column);
  bool SetSortType(SortType sort);
  [[nodiscard]] SortType GetSortType() const { return sortType_; }

 private:
  SortType sortType_ = SortType::None;
};

}  // namespace melodeck
