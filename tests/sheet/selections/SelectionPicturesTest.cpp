/*
 * Renders selections to PNG files for a person to judge; the assertions cover the setup, the
 * number of bars and the saving, not the look. Each test builds a score, opens it in a controller
 * scene, selects through the controller and then captures. The capture has to come last, because
 * the picture shows the selection as it is at that moment.
 */
#include <gtest/gtest.h>

#include "engine/render/Screenshot.h"
#include "sheet/FigureStripScene.h"
#include "sheet/selections/ControllerScene.h"
#include "sheet/selections/SelectionFixtures.h"
#include "sheet/support/ZooScores.h"

using namespace melodeck;

// For looking at: a selection over a line break on two staves, with the cursor and the figure
// library strip under the sheet.
TEST(SelectionPictures, ASelectionOverALineBreakOnTwoStavesWithTheCursorAndTheFigureLibrary) {
  // The lengths 1 + 0.5 + 0.5 + 1 + 1 add up to the 4 beats of a measure.
  auto melody = score_test::MakeStaff(selection_test::FourFour(), 8,
                                      {sheet_test::N(1, "E4"), sheet_test::N(0.5f, "F4"), sheet_test::N(0.5f, "G4"),
                                       sheet_test::N(1, "A4"), sheet_test::N(1, "C5")});
  auto bass = score_test::MakeStaff(selection_test::FourFour(), 8, {sheet_test::N(2, "C4"), sheet_test::N(2, "G4")});
  selection_test::ControllerScene c(selection_test::ScoreOf({melody, bass}), 1400, true);
  // Measures 3 and 4 must lie on neighbouring lines, or the selection below would not cross a
  // break.
  ASSERT_EQ(c.Measure(0, 3).IndexOfMeasureLine + 1, c.Measure(0, 4).IndexOfMeasureLine);

  c.controller->SelectSuperRange({0, 2, 3, -1}, {1, 4, 0, -1}, true);
  c.controller->ChangeCursorNoteIndex(GlobalNoteIndex(1, 4, 0, -1), GlobalNoteIndex(0, 2, 3, -1), std::nullopt,
                                      BehaviourOptions::None, SelectionRectOptions::None, CursorOptions::ForceVisible);
  // Two staves times two lines makes four bars.
  EXPECT_EQ(c.ShownBars(), 4);

  const engine::Rect sheet = c.scene.sheet->GetSheetBounds();
  const float stripHeight = 70 * 1.2f;
  // The strip's centre lies 84 / 2 + 10 = 52 below the sheet, which leaves a gap of 10 above the
  // strip.
  sheet_test::MakeFigureStrip(*c.scene.sheet, {sheet.x + sheet.width / 2, sheet.y - stripHeight / 2 - 10, 0}, 1.2f);
  c.scene.fixture.Step();
  // Reaches 104 below the sheet: the gap of 10, the strip's 84 and a margin of 10.
  const engine::Rect region(sheet.x, sheet.y - stripHeight - 20, sheet.width, sheet.height + stripHeight + 20);
  engine::PixelBuffer image = c.scene.CaptureRegion(region, 0.8f);
  ASSERT_GT(image.width, 100);
  ASSERT_TRUE(engine::Screenshot::SavePng(c.scene.PictureFolder() / "selection-line-break.png", image));
  // The strip alone, closer.
  const engine::Rect strip(sheet.x + sheet.width / 2 - 1150 * 1.2f / 2, sheet.y - stripHeight - 20, 1150 * 1.2f,
                           stripHeight + 20);
  engine::PixelBuffer close = c.scene.CaptureRegion(strip, 1.2f);
  ASSERT_TRUE(engine::Screenshot::SavePng(c.scene.PictureFolder() / "figure-library.png", close));
}

// For looking at: single chord members and an accidental selected on one staff.
TEST(SelectionPictures, ChordMembersAndADecoratorSelected) {
  auto staff = score_test::StaffOf(
      selection_test::FourFour(),
      {{score_test::MakeChord(2, {sheet_test::P("G4"), sheet_test::P("E4"), sheet_test::P("C4")}),
        sheet_test::N(1, "F#4"), sheet_test::N(1, "A4")}});
  selection_test::ControllerScene c(selection_test::ScoreOf({staff}), 900, true);
  c.controller->SelectNote({0, 0, 0, 0}, true);
  // Passing false adds to the selection. The middle member stays out, so the chord is only partly
  // selected.
  c.controller->SelectNote({0, 0, 0, 2}, false);
  // Stops the test before the next line dereferences an accidental that was not drawn.
  ASSERT_TRUE(c.Note(0, 0, 1).Alter);
  c.controller->SelectDecorator(*c.Note(0, 0, 1).Alter);
  engine::PixelBuffer image = c.scene.Capture(1.5f);
  ASSERT_TRUE(engine::Screenshot::SavePng(c.scene.PictureFolder() / "selection-chord-members.png", image));
}
