/*
 * Turns a press on the handle into a resize of the column to its left. OnPointerDown starts the
 * Resize routine, which sets the width frame by frame until OnPointerUp stops it. The cursor
 * depends on both the hover flag and the running routine, so it stays a resize cursor when the
 * pointer slips off during a drag.
 */
#include "io/filebrowser/FileBrowserHeaderSeparator.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Cursor.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/FileBrowserHeader.h"
#include "io/filebrowser/FileBrowserHeaderColumn.h"
#include "io/filebrowser/PointerWorld.h"

namespace melodeck {

void FileBrowserHeaderSeparator::OnPointerEnter(engine::PointerEventData& eventData) {
  // During a reorder the header sets the cursor, and handles passing under the pointer must not
  // change it.
  if (header && header->IsDraggingColumn()) return;
  isPointerOver_ = true;
  if (dialog) engine::Cursor::SetCursor(dialog->ResizeCursorTexture().get(), FileBrowserDialog::ResizeCursorHotspot);
}

void FileBrowserHeaderSeparator::OnPointerExit(engine::PointerEventData& eventData) {
  if (header && header->IsDraggingColumn()) return;
  isPointerOver_ = false;
  if (!isResizing()) ShowNormalCursor();
}

void FileBrowserHeaderSeparator::OnPointerDown(engine::PointerEventData& eventData) {
  if (!isResizing()) dragRoutine_ = StartRoutine(Resize());
}

void FileBrowserHeaderSeparator::OnPointerUp(engine::PointerEventData& eventData) {
  if (isResizing()) StopRoutine(dragRoutine_);
  dragRoutine_ = engine::RoutineHandle();
  // Leaving during the resize did not restore the cursor, so it is done here.
  if (!isPointerOver_) ShowNormalCursor();
}

void FileBrowserHeaderSeparator::ShowNormalCursor() const {
  if (dialog) engine::Cursor::SetCursor(dialog->NormalCursorTexture().get(), FileBrowserDialog::NormalCursorHotspot);
}

engine::Routine FileBrowserHeaderSeparator::Resize() {
  if (!leftHeaderColumn) co_return;
  const auto& rect = dynamic_cast<const engine::RectTransform&>(transform());
  const float startX = PointerWorld::Position(rect, dialogCamera.get()).x;
  const float startWidth = leftHeaderColumn->Width();
  // World distances in the column's local units.
  const float scale = rect.lossyScale().x != 0 ? rect.lossyScale().x : 1.0f;
  for (;;) {
    co_yield nullptr;
    if (!leftHeaderColumn) co_return;
    // Measured from the start: width 120, scale 2 and a pointer 30 to the right give 135. SetWidth
    // applies the minimum, and coming back from below it the edge meets the pointer again.
    leftHeaderColumn->SetWidth(startWidth + (PointerWorld::Position(rect, dialogCamera.get()).x - startX) / scale);
  }
}

}  // namespace melodeck
