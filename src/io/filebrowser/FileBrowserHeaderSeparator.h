#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"

namespace melodeck {

class FileBrowserDialog;
class FileBrowserHeader;
class FileBrowserHeaderColumn;

// The handle right of a header column: dragging it resizes that column, with the resize cursor
// while the pointer is over it.
class FileBrowserHeaderSeparator : public engine::Component,
                                   public engine::IPointerEnterHandler,
                                   public engine::IPointerExitHandler,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler,
                                   public engine::IBeginDragHandler,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
 public:
  FileBrowserHeaderSeparator() { receivesUpdates_ = false; }

  engine::Ref<engine::Camera> dialogCamera;
  engine::Ref<FileBrowserDialog> dialog;
  engine::Ref<FileBrowserHeader> header;
  engine::Ref<FileBrowserHeaderColumn> leftHeaderColumn;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // The drag is the separator's: it must not scroll the list, nor end the press.
  void OnBeginDrag(engine::PointerEventData& eventData) override {}
  void OnDrag(engine::PointerEventData& eventData) override {}
  void OnEndDrag(engine::PointerEventData& eventData) override {}

  [[nodiscard]] bool isPointerOver() const { return isPointerOver_; }
  [[nodiscard]] bool isResizing() const { return dragRoutine_.valid() && !dragRoutine_.isDone(); }

 private:
  engine::Routine Resize();
  void ShowNormalCursor() const;

  engine::RoutineHandle dragRoutine_;
  bool isPointerOver_ = false;
};

}  // namespace melodeck
