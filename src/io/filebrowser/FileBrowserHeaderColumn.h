#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/CallbackList.h"
#include "io/filebrowser/FileBrowserColumnType.h"
#include "io/filebrowser/SortType.h"

namespace melodeck {

// One column of the file browser's header: its label, a sort arrow, and clicks that cycle the
// sort; dragging it starts a reorder.
class FileBrowserHeaderColumn : public engine::Component,
                                public engine::IPointerClickHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
 public:
  // The arrow's turns for the two directions, about the axis out of the screen.
  static const engine::Quaternion upRotation;
  static const engine::Quaternion downRotation;

  FileBrowserHeaderColumn() { receivesUpdates_ = false; }

  float baseHeight = 30;
  float baseFontSize = 14;
  float minFontSize = 0.5f;
  float maxFontSize = 2;
  engine::Ref<engine::Image> arrowImage;
  // Shown in place of the arrow.
  engine::Ref<engine::GameObject> spacer;
  engine::Ref<engine::Text> textField;
  engine::Ref<engine::LayoutElement> layoutElement;

  CallbackList<FileBrowserHeaderColumn*> OnSortTypeChanged;
  CallbackList<FileBrowserHeaderColumn*> OnColumnWidthChanged;
  CallbackList<FileBrowserHeaderColumn*> OnColumnBeginDrag;
  CallbackList<FileBrowserHeaderColumn*> OnColumnEndDrag;

  // Reads the sort from the arrow: hidden is None, turned up Ascending, turned down Descending.
  void Setup();
  // None and Descending go to Ascending, Ascending to Descending; ignored while dragged.
  void ScrollSortType();
  // Shows `sort`; false when it was shown already or is no sort.
  bool SetSortType(SortType sort);
  // Stores the type; true when it changed.
  bool SetColumnType(FileBrowserColumnType newType);

  [[nodiscard]] SortType GetSortType() const { return sortType_; }
  [[nodiscard]] FileBrowserColumnType ColumnType() const { return columnType_; }
  [[nodiscard]] std::string Text() const { return textField ? textField->text() : std::string(); }
  [[nodiscard]] float Width() const;
  // Raises OnColumnWidthChanged when the width changed.
  void SetWidth(float value);
  [[nodiscard]] float Height() const;
  // Also scales the label's font with the height.
  void SetHeight(float value);
  [[nodiscard]] bool isDragging() const { return isDragging_; }

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override {}
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  FileBrowserColumnType columnType_ = FileBrowserColumnType::Name;
  SortType sortType_ = SortType::None;
  bool isDragging_ = false;
};

}  // namespace melodeck
