/*
 * Captures the score's pages before and after selecting a measure and hovering over a note, and
 * expects the same image bytes both times. The second capture must also leave the selection
 * highlight, the cursor and the hover outline showing as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/SoftHighlightController.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "io/ScreenshotsExporter.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;

namespace {

std::vector<std::vector<uint8_t>> Jpegs(const std::vector<melodeck::ScreenshotsExporter::Page>& pages) {
  std::vector<std::vector<uint8_t>> jpegs;
  for (const auto& page : pages) jpegs.push_back(page.jpeg);
  return jpegs;
}

// The editor's own capture, as its side menu runs it: what the user has selected and points at
// is on the sheet, not on the pages.
TEST(PrintedPagesTest, TheSelectionTheCursorAndTheHoverOutlineStayOffThePages) {
  EditorScene::Options options;
  options.software = true;
  EditorScene editor(options);
  melodeck::ScreenshotsExporter& capture = *editor.parts.screenshotsExport;
  // Taken before any input, as the reference without a selection or hover outline.
  const auto music = Jpegs(capture.CapturePages());
  ASSERT_FALSE(music.empty());

  editor.Click(editor.MeasureOnScreen(0, 1));
  editor.MoveMouse(editor.NoteOnScreen(0, 2, 0));
  melodeck::SelectionsController& selections = *editor.parts.selections;
  melodeck::SoftHighlightController& hover = *editor.parts.softHighlightController;
  const melodeck::MeasureObject& selected = editor.parts.scoreObject->GetMeasure(0, 1);
  engine::GameObject& cursor = selections.SelectionCursorTransform()->gameObject();
  // These conditions give the comparison its meaning: if nothing were showing, equal pages would
  // prove nothing.
  ASSERT_TRUE(selected.Highlight->enabled());
  ASSERT_TRUE(cursor.activeInHierarchy());
  ASSERT_TRUE(hover.SoftHighlightIsActive());

  EXPECT_TRUE(Jpegs(capture.CapturePages()) == music);
  // Whatever the capture hides for the pages has to be back once it returns, the cursor's renderer
  // included.
  EXPECT_TRUE(selected.Highlight->enabled());
  EXPECT_TRUE(cursor.activeInHierarchy());
  EXPECT_TRUE(cursor.GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_TRUE(hover.SoftHighlightIsActive());
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
}

}  // namespace
