/*
 * Checks the assembled editor scene from outside: input goes in as mouse moves or a direct import,
 * and the parts are read back afterwards. One test follows the scene from an empty score to the
 * imported test score, the other follows the hover outline from a note to a measure and off the
 * sheet. Each test builds its own scene.
 */
#include <gtest/gtest.h>

#include "editor/Melodeck.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "editor/SoftHighlightController.h"
#include "editor/support/EditorScene.h"
#include "engine/log/LogType.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/SoftHighlightObject.h"

using editor_test::EditorScene;
using melodeck::SheetActionsUtils;

TEST(EditorSceneTest, TheSceneStartsOnAnEmptyScoreAndInstallsTheTestScore) {
  // With testScore off, the three staves counted further down can come only from the import.
  EditorScene::Options options;
  options.testScore = false;
  EditorScene editor(options);
  ASSERT_TRUE(editor.parts.scoreObject->Score);
  EXPECT_TRUE(editor.ScoreModel().Parts.empty());
  EXPECT_FALSE(editor.parts.melodeck->projectScorePath.has_value());
  EXPECT_FLOAT_EQ(editor.parts.sheetZoomAndDrag->minZoom, 0.7f);
  EXPECT_FLOAT_EQ(editor.parts.sheetZoomAndDrag->zoom(), 1.2f);
  editor.Idle(3);
  editor.parts.melodeck->ImportTestScore();
  editor.Idle(3);
  EXPECT_EQ(editor.ScoreModel().AllStaves.size(), 3u);
  // The import resets the zoom as well: the lower limit goes from 0.7 to 0.6 and the current zoom
  // from 1.2 to 0.8.
  EXPECT_FLOAT_EQ(editor.parts.sheetZoomAndDrag->minZoom, 0.6f);
  EXPECT_FLOAT_EQ(editor.parts.sheetZoomAndDrag->zoom(), 0.8f);
  EXPECT_EQ(editor.State(), SheetActionsUtils::State::Select);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
}

TEST(EditorSceneTest, TheHoverOutlineFollowsTheMouse) {
  EditorScene editor;
  auto& highlight = *editor.parts.softHighlightController;
  editor.MoveMouse(editor.NoteOnScreen(0, 0, 0));
  ASSERT_TRUE(highlight.SoftHighlightIsActive());
  EXPECT_EQ(highlight.ElementWithHighlight(), static_cast<melodeck::ClickableSheetElement*>(&editor.parts.scoreObject->GetNote(0, 0, 0)));
  // Taken once and read to the end, so the checks also need the same outline object to serve note
  // and measure.
  const melodeck::SoftHighlightObject& outline = *highlight.SoftHighlight();
  // With equal colours the checks below could not tell a note's outline from a measure's.
  ASSERT_NE(outline.noteSoftHighlightColor, outline.measureSoftHighlightColor);
  EXPECT_EQ(outline.SpriteRenderer->color(), outline.noteSoftHighlightColor);
  EXPECT_EQ(outline.transform().parent(), &editor.parts.scoreObject->GetNote(0, 0, 0).transform());
  editor.MoveMouse(editor.MeasureOnScreen(0, 1));
  EXPECT_EQ(highlight.ElementWithHighlight(), static_cast<melodeck::ClickableSheetElement*>(&editor.parts.scoreObject->GetMeasure(0, 1)));
  EXPECT_EQ(outline.SpriteRenderer->color(), outline.measureSoftHighlightColor);
  EXPECT_EQ(outline.transform().parent(), &editor.parts.scoreObject->GetMeasure(0, 1).transform());
  // Off the sheet the outline goes, detached; hiding it again changes nothing.
  editor.MoveMouse({2, 2});
  EXPECT_FALSE(highlight.SoftHighlightIsActive());
  EXPECT_EQ(outline.transform().parent(), nullptr);
  highlight.DeactivateSoftHighlight();
  EXPECT_FALSE(highlight.SoftHighlightIsActive());
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}
