/*
 * Compares the text dump of the editor's interaction state with a complete expected string, and
 * checks that the notification system's error report uses the same dump. The dump gathers modes,
 * pointer hits, keyboard flags, highlights and selections, so a change to the format or to a
 * starting value in the scene shows up here. The last test covers a scene without a test score,
 * where building the dump throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "editing/NotificationSystem.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"

namespace {

// Shift then Ctrl held, the pointer moved over empty paper, no press, no touches.
TEST(StateDumpTest, TheDumpOfAFixtureReadsAsWritten) {
  // Shift goes down before Ctrl, and this order shows in the dump: three modes are stacked, with
  // SelectMoreRange last and also reported as currentState.
  editor_test::EditorScene scene;
  scene.KeyDown(engine::KeyCode::LeftShift);
  scene.KeyDown(engine::KeyCode::LeftControl);
  scene.MoveMouse({640, 400});
  // The adjacent literals join into one string that must match to the last character. A label
  // without a value keeps the space after its colon, so trimming trailing spaces here would break
  // the test. The world position follows from the pointer at (640, 400) and the scene's camera,
  // and is printed with enough digits for a tiny shift to show.
  const std::string expected =
      "currentState: SelectMoreRange\n"
      "doProcessStateAgain: False\n"
      "baseInteractionState: Select\n"
      "--- baseInteractionStateStack: SelectRange\n"
      "--- baseInteractionStateStack: SelectMore\n"
      "--- baseInteractionStateStack: SelectMoreRange\n"
      "originalPointerHit: PointerHitData\n"
      "--- IsValid: False\n"
      "--- WorldPosition: (0, 0, 0)\n"
      "--- PointerHitType: SheetNothing\n"
      "--- IsOverUI: False\n"
      "--- DraggableMenuFigure: \n"
      "--- ClickableSheetElement: \n"
      "--- --- GetPointerHitType(): \n"
      "--- MeasureObj: \n"
      "--- --- MeasureIndex: \n"
      "--- --- NoteObjects.Count: \n"
      "--- --- Measure:\n"
      "\n"
      "--- NoteObj: \n"
      "--- --- NoteIndex: \n"
      "--- --- ChordNoteObjects.Count: \n"
      "--- --- Note:\n"
      "\n"
      "tempPointerHit: PointerHitData\n"
      "--- IsValid: True\n"
      "--- WorldPosition: (-0.5600014, -6.3999996, -10)\n"
      "--- PointerHitType: SheetNothing\n"
      "--- IsOverUI: False\n"
      "--- DraggableMenuFigure: \n"
      "--- ClickableSheetElement: \n"
      "--- --- GetPointerHitType(): \n"
      "--- MeasureObj: \n"
      "--- --- MeasureIndex: \n"
      "--- --- NoteObjects.Count: \n"
      "--- --- Measure:\n"
      "\n"
      "--- NoteObj: \n"
      "--- --- NoteIndex: \n"
      "--- --- ChordNoteObjects.Count: \n"
      "--- --- Note:\n"
      "\n"
      "tempHoverData: MeasureHoverData\n"
      "--- WorldPosition: (0, 0, 0)\n"
      "--- NoteIndexInMeasure: 0\n"
      "--- IndexInChord: -1\n"
      "--- Pitch: \n"
      "--- TimeToInsertNote: 0\n"
      "--- IsOverSnappingSpace: False\n"
      "figureLibraryActions.FigureToInsert: \n"
      "figureLibraryActions.FigureToDrag: \n"
      "noteIndexOfConnectionStartWhenAddingConnection: \n"
      "lastHoveredNoteIndexWhenAddingConnection: \n"
      "pointerHitCalculator.CalculatePointerPositionInWorld(): (-0.5600014, -6.3999996, -10)\n"
      "scoreObject.MeasureObjects.Count: 8\n"
      "\n"
      "SheetActionsKeyboard.isShiftKeyPressed: True\n"
      "SheetActionsKeyboard.isModifierKeyPressed: True\n"
      "\n"
      "SoftHighlightController.elementWithHighlight: \n"
      "--- GetPointerHitType: \n"
      "SoftHighlightController.softHighlight: Soft Highlight\n"
      "\n"
      "GeneralStates.pointerPositionLastFrame: (0, 0)\n"
      "GeneralStates.distMovedThisRightClick: 0\n"
      "\n"
      "TieOrSlurStates.pressedMenuFigureWhenAddingConnection: False\n"
      "\n"
      "RepeatSignStates.repeatSignHighlightObj: \n"
      "\n"
      "PointerInput.Phase: None\n"
      "PointerInput.HasMoved: False\n"
      "PointerInput.InputMode: Mouse\n"
      "\n"
      "selections: Selections\n"
      "--- MenuFigure: \n"
      "--- NSelectedDecorators: 0\n"
      "--- LastClickSelectedNoteIndex: 0, 0, 0\n"
      "--- KeyboardCursorNoteIndex: 0, 0, 0\n"
      "--- LastRangedPressed: \n"
      "touches: 0\n"
      "touches: 0\n"
      "(0, 0, 0)\n";
  EXPECT_EQ(scene.Actions().GetUserActionsStateAsString(), expected);
}

// The callback is checked for being set before it is called. Both dumps are taken with no frame
// between them, so they describe the same state and must be equal.
TEST(StateDumpTest, TheInternalErrorReportCarriesTheDump) {
  editor_test::EditorScene scene;
  ASSERT_TRUE(scene.parts.notifications->userActionsState);
  EXPECT_EQ(scene.parts.notifications->userActionsState(), scene.Actions().GetUserActionsStateAsString());
}

// The exception has to leave the dump function unhandled, as std::out_of_range, so that the caller
// can switch to its fallback. A partial string returned instead would fail here.
TEST(StateDumpTest, ASheetWithoutDrawnStavesThrowsForTheReportsFallback) {
  editor_test::EditorScene::Options options;
  options.testScore = false;
  editor_test::EditorScene scene(options);
  EXPECT_THROW((void)scene.Actions().GetUserActionsStateAsString(), std::out_of_range);
}

}  // namespace
