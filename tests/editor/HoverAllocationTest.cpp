#include <gtest/gtest.h>

#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "editor/SoftHighlightController.h"
#include "editor/support/AllocationCounter.h"
#include "editor/support/EditorScene.h"

using editor_test::AllocationCounter;
using editor_test::EditorScene;

// The interaction's part of a frame in which the mouse hovers over the sheet allocates nothing:
// the hit test fills the scratch record and the outline moves between elements it has been on.
TEST(HoverAllocationTest, AHoverFrameAllocatesNothing) {
  EditorScene editor;
  const engine::Vector2 points[] = {editor.NoteOnScreen(0, 0, 0), editor.NoteOnScreen(0, 0, 1), editor.MeasureOnScreen(1, 0),
                                    editor.NoteOnScreen(2, 0, 0), {640, 20}};
  editor.MoveMouse({640, 20});
  for (int round = 0; round < 2; ++round) {
    for (const auto& p : points) {
      // The step of this frame, with the mouse moved to the next element.
      editor.CurrentFrame().mousePosition = {p.x, p.y, 0};
      AllocationCounter counter;
      editor.Actions().Update();
      editor.parts.sheetZoomAndDrag->Update();
      // An element's list of children grows the first time it carries the outline, once.
      if (round > 0) {
        EXPECT_EQ(counter.Count(), 0u) << p.x << ", " << p.y;
      }
      editor.MoveMouse(p);
    }
  }
}
