#include <gtest/gtest.h>

#include "player/SheetPlayerVisuals.h"
#include "sheet/PlayingMarker.h"
#include "player/support/PlayerScores.h"
#include "sheet/support/SheetTestScene.h"

using namespace melodeck;
using namespace player_test;
using score_test::MakeNote;
using score_test::MakeRest;

namespace {

// A piano part of eight measures: a melody over a walking bass.
ScorePtr PianoPiece() {
  auto right = std::make_shared<Staff>();
  auto left = std::make_shared<Staff>();
  for (int m = 0; m < 8; ++m) {
    if (m % 2 == 0) {
      right->Measures.push_back(score_test::MakeMeasure({4, 4}, Quarters({72 + m % 3, 74, 76, 74})));
    } else {
      right->Measures.push_back(score_test::MakeMeasure(
          {4, 4}, {MakeNote(0.5f, P(79)), MakeNote(0.5f, P(77)), MakeNote(1, P(76)), MakeNote(2, P(72))}));
    }
    auto bass = score_test::MakeMeasure({4, 4}, {MakeNote(2, P(36 + m % 4)), MakeRest(1), MakeNote(1, P(43))});
    bass->Clef = Clef(ClefType::Bass, 0);
    left->Measures.push_back(bass);
  }
  auto part = std::make_shared<Part>();
  part->Name = "Piano";
  part->Staves = {right, left};
  auto score = std::make_shared<Score>(std::vector<PartPtr>{part});
  score->UpdateAllStavesList();
  return score;
}

// The cursor on beat 3 of measure 2 and the range from measure 1 to the end of measure 5, drawn
// at a wide and a narrow sheet; for looking at, so the checks only make sure something was drawn.
TEST(PlayingVisualsPictures, CursorAndRangeMarkersOnTwoStavesAtTwoWidths) {
  sheet_test::SheetTestScene scene(true);
  scene.Plain();
  auto* visuals = engine::GameObject::Create("Visuals")->AddComponent<SheetPlayerVisuals>();
  visuals->scoreObj = scene.sheet;
  for (float width : {2000.0f, 1100.0f}) {
    scene.Draw(PianoPiece(), width);
    visuals->SetupPlayingMarkersAndStick();
    visuals->PositionPlayingMarkers({1, 0, 5, 4});
    visuals->MovePlayingStick(0, 2, 2, true);
    engine::PixelBuffer image = scene.Capture();
    ASSERT_GT(image.width, 100);
    ASSERT_TRUE(engine::Screenshot::SavePng(
        scene.PictureFolder() / ("playing-visuals-" + std::to_string(static_cast<int>(width)) + ".png"), image));
  }
  // A close look at the start marker and the cursor.
  const engine::Vector3 at = visuals->PlayingMarkerStart()->transform().position();
  engine::PixelBuffer close = scene.CaptureRegion({at.x - 60, at.y - 300, 400, 600}, 2.0f);
  ASSERT_TRUE(engine::Screenshot::SavePng(scene.PictureFolder() / "playing-visuals-close.png", close));
}

}  // namespace
