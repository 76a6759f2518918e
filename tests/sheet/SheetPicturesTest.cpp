#include <gtest/gtest.h>

#include "score/SaveLoad.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;

namespace {

void Write(sheet_test::SheetTestScene& scene, const std::string& name, float pixelsPerUnit = 0.8f) {
  engine::PixelBuffer image = scene.Capture(pixelsPerUnit);
  ASSERT_GT(image.width, 100);
  ASSERT_TRUE(engine::Screenshot::SavePng(scene.PictureFolder() / name, image));
}

}  // namespace

// Pictures of the measure zoo, several staves and a longer score at two widths; they are for
// looking at, so the checks here only make sure something was drawn.
TEST(SheetPictures, MeasureZooAndMultipleStavesAtTwoWidths) {
  sheet_test::SheetTestScene scene(true);
  scene.Plain();
  scene.sheet->titleBlockTemplate = ScorePrefabs::TitleBlock();
  scene.Draw(sheet_test::MeasureZoo());
  Write(scene, "sheet-zoo.png");
  Write(scene, "sheet-zoo-300.png", 2.4f);
  scene.Draw(sheet_test::MultiStaffZoo());
  Write(scene, "sheet-staves.png");
  scene.Draw(sheet_test::FortyMeasures());
  Write(scene, "sheet-forty-2000.png");
  scene.Draw(sheet_test::FortyMeasures(), 1400);
  Write(scene, "sheet-forty-1400.png");
  SaveLoad::SaveScore(*sheet_test::MeasureZoo(), scene.PictureFolder() / "zoo.ottavel");
  SaveLoad::SaveScore(*sheet_test::FortyMeasures(), scene.PictureFolder() / "forty.ottavel");
}
