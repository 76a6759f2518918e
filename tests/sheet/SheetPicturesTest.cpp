/*
 * Draws scores, skin sprites and highlight marks, and saves captures of them as PNG files in the
 * scene's picture folder. Each test sets up its own SheetTestScene, fills it, and then captures
 * either the whole scene through Write or a chosen rectangle through CaptureRegion. Where objects
 * are added by hand, the fixture is stepped once before the capture. A test fails when a picture
 * is 100 pixels wide or less, or cannot be saved.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/text/TextRenderer.h"
#include "score/SaveLoad.h"
#include "sheet/GeneralHighlightObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/PlayingMarker.h"
#include "sheet/ScoreConsts.h"
#include "sheet/SheetSortingOrder.h"
#include "sheet/SoftHighlightObject.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;

namespace {

// A failed ASSERT leaves only this function, so the calling test is marked as failed but still
// goes on to its next picture.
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
  // Three times the default 0.8 pixels per unit, for a finer picture of the same drawing.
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

// Every sprite slot of each skin in a grid, each scaled to fit its cell and named below it.
TEST(SheetPictures, EverySpriteSlotOfEachSkin) {
  sheet_test::SheetTestScene scene(true);
  const float cell = 150;
  const int columns = 8;
  for (SheetSkinType skin : {SheetSkinType::Large, SheetSkinType::Medium, SheetSkinType::Small}) {
    // Load moves SheetSprites::Instance to this skin, and the Slot calls below read from there.
    SheetSprites::Load(skin);
    auto* board = engine::GameObject::Create("Board");
    const auto& names = SheetSprites::SlotNames();
    for (size_t i = 0; i < names.size(); ++i) {
      // Cells fill from left to right and rows go down from y = 0. Slot 10 is in column 2 of row
      // 1, so its centre is x = 2.5 * 150 = 375, y = -1.5 * 150 = -225.
      const float x = (static_cast<float>(i % columns) + 0.5f) * cell;
      const float y = -(static_cast<float>(i / columns) + 0.5f) * cell;
      const auto& sprite = *SheetSprites::Instance->Slot(names[i]);
      // An empty slot has to stop the test here, because the sprite's bounds are read below.
      ASSERT_TRUE(sprite) << names[i];
      auto* go = engine::GameObject::Create(names[i]);
      go->transform().SetParent(&board->transform(), false);
      auto* r = go->AddComponent<engine::SpriteRenderer>();
      r->set_sprite(sprite);
      r->set_color(engine::Color::black());
      const engine::Bounds b = sprite->bounds();
      // The longer side gets 70% of the cell, which is 105 units: a sprite of 2 by 4 gets k =
      // 26.25 and is drawn 52.5 by 105. The 1e-3 keeps a sprite without extent from causing a
      // division by zero.
      const float k = 0.7f * cell / std::max({b.size().x, b.size().y, 1e-3f});
      go->transform().set_localScale({k, k, 1});
      // Taking off the scaled centre of the bounds centres the visible picture even when the
      // sprite's pivot lies elsewhere. The shift of 15 units upwards leaves room for the name.
      go->transform().set_localPosition({x - b.center.x * k, y + 0.1f * cell - b.center.y * k, 0});
      engine::GameObject* label = ScorePrefabs::Instantiate(ScorePrefabs::Text(), &board->transform());
      auto* text = label->GetComponent<engine::TextRenderer>();
      text->set_text(names[i]);
      text->set_color(engine::Color::FromBytes(0x60, 0x60, 0x60));
      label->transform().set_localScale({0.2f, 0.2f, 1});
      label->transform().set_localPosition({x - 0.45f * cell, y - 0.48f * cell, 0});
    }
    // Division rounded up, so a partly filled last row counts: 17 names give 24 / 8 = 3 rows.
    const auto rows = static_cast<float>((names.size() + columns - 1) / columns);
    scene.fixture.Step();
    // The rectangle starts at its lower edge and the grid hangs below zero, so three rows give y =
    // -450 and a height of 450.
    const engine::Rect area{0, -rows * cell, columns * cell, rows * cell};
    for (float pixelsPerUnit : {1.0f, 3.0f}) {
      engine::PixelBuffer image = scene.CaptureRegion(area, pixelsPerUnit);
      ASSERT_GT(image.width, 100);
      const std::string name = "sheet-slots-" + EnumName(skin) + (pixelsPerUnit > 1 ? "-300.png" : ".png");
      ASSERT_TRUE(engine::Screenshot::SavePng(scene.PictureFolder() / name, image));
    }
    // The next skin's board takes the same place, so this one and its child cells must be gone
    // before the next capture.
    engine::Object::DestroyImmediate(board);
  }
}

// The zoo's first lines with the marks drawn over a sheet: a measure highlight, hover outlines
// around a note, a chord and a measure, a coloured copy of a head, and the range markers.
TEST(SheetPictures, HighlightsAndMarkersOnTheZoo) {
  sheet_test::SheetTestScene scene(true);
  scene.Plain();
  scene.Draw(sheet_test::MeasureZoo());
  ScoreObject& sheet = *scene.sheet;
  const SheetConfig& c = sheet.SheetConfig;

  MeasureObject& second = sheet.GetMeasure(0, 1);
  ASSERT_NE(second.Highlight, nullptr);
  second.Highlight->set_enabled(true);

  // The highlight becomes a child of the element, which then shapes it in SetUpSoftHighlight.
  // Nothing hovers in this test, so the renderer is switched on by hand.
  auto outline = [&](ClickableSheetElement& element) {
    engine::GameObject* go = ScorePrefabs::Instantiate(ScorePrefabs::SoftHighlight(), &element.transform());
    auto* soft = go->GetComponent<SoftHighlightObject>();
    element.SetUpSoftHighlight(*soft, c);
    soft->SpriteRenderer->set_enabled(true);
  };
  // Indexes count from zero as staff, measure, note: this is the second note of the third measure.
  outline(sheet.GetNote(0, 2, 1));
  outline(sheet.GetNote(0, 7, 0));
  outline(sheet.GetMeasure(0, 4));

  NoteObject& head = sheet.GetNote(0, 2, 3);
  engine::GameObject* copy = ScorePrefabs::Instantiate(ScorePrefabs::GeneralHighlight(), &head.transform());
  auto* general = copy->GetComponent<GeneralHighlightObject>();
  general->SetupHighlightNoteBody(head);
  general->bodyRenderer()->set_color(ScoreConsts::SELECTION_COLOR);
  // One step above the head's own order, so that the copy is drawn over the head and not behind
  // it.
  general->bodyRenderer()->set_sortingOrder(head.bodyRenderer->sortingOrder() + 1);
  general->BodyTransform->set_localScale(head.bodyRenderer->transform().localScale());
  general->BodyTransform->set_localPosition(head.bodyRenderer->transform().localPosition());
  general->BodyTransform->set_localRotation(head.bodyRenderer->transform().localRotation());

  const engine::Vector3 scale = sheet.transform().localScale();
  // The markers are created without a parent, so the sheet's scale has to be multiplied in here.
  // With a scale of 1 and a NoteScale of 10, a sprite 0.5 wide becomes 20 wide.
  const float unit = scale.x * c.NoteScale * 4.0f, height = scale.y * c.StaffHeight;
  for (bool start : {true, false}) {
    auto* go = engine::GameObject::Create(start ? "Start Marker" : "End Marker");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->set_drawMode(engine::SpriteDrawMode::Sliced);
    r->set_color(ScoreConsts::HIGHLIGHT_COLOR);
    r->set_sortingOrder(SheetSortingOrder::Figures + 5);
    if (start) {
      sheet.DynamicValuesConfig.Skinner.LoadPlayingStickStart(r);
    } else {
      sheet.DynamicValuesConfig.Skinner.LoadPlayingStickEnd(r);
    }
    // Must come after the skinner call, since the width is taken from the sprite it has just
    // loaded.
    r->set_size({r->sprite()->size().x * unit, height});
    go->AddComponent<engine::BoxCollider2D>();
    auto* marker = go->AddComponent<PlayingMarker>();
    marker->IsStart = start;
    // The range runs from the first note of the sixth measure to the eighth note of the seventh;
    // -1 means no chord member.
    marker->SetPosition(start ? GlobalNoteIndex(0, 5, 0, -1) : GlobalNoteIndex(0, 6, 7, -1), sheet);
  }

  scene.fixture.Step();
  const engine::Rect whole = sheet.GetSheetBounds();
  // The cut reaches from 220 above the first measure to 160 below the eighth. With those at y = 0
  // and y = -400, it spans 220 down to -560, a height of 780.
  const float top = sheet.GetMeasure(0, 0).transform().position().y + 220;
  const float bottom = sheet.GetMeasure(0, 7).transform().position().y - 160;
  const engine::Rect lines{whole.x, bottom, whole.width, top - bottom};
  for (float pixelsPerUnit : {1.0f, 3.0f}) {
    engine::PixelBuffer image = scene.CaptureRegion(lines, pixelsPerUnit);
    ASSERT_GT(image.width, 100);
    const std::string name = pixelsPerUnit > 1 ? "sheet-marks-300.png" : "sheet-marks.png";
    ASSERT_TRUE(engine::Screenshot::SavePng(scene.PictureFolder() / name, image));
  }
}
