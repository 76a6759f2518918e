#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/Melodeck.h"
#include "editor/support/EditorPictures.h"
#include "editor/support/EditorScene.h"
#include "engine/log/LogType.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/SheetConfig.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/ZooScores.h"

using editor_test::EditorScene;
using engine::Vector2;
using melodeck::GlobalNoteIndex;
using sheet_test::C;
using sheet_test::M;
using sheet_test::N;

namespace {

// A run of quarters, a chord and a half note; as one staff, or as a piano's two.
melodeck::ScorePtr Tune(bool twoStaves) {
  std::vector<M> upper = {M{{N(1, "E5"), N(1, "D5"), C(1, {"C5", "E5", "G5"}), N(1, "B4")}}, M{{N(2, "C5"), N(2, "G4")}}};
  std::vector<M> lower = {M{{N(1, "C4"), N(1, "G3"), N(1, "E4"), N(1, "G3")}}, M{{N(4, "C4")}}};
  for (M& m : lower) m.clef = melodeck::Clef(melodeck::ClefType::Bass, 0);
  if (!twoStaves) return sheet_test::MakeScore({{"Melody", {upper}}}, "Selections");
  return sheet_test::MakeScore({{"Piano", {upper, lower}}}, "Selections");
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The middle colour, channel by channel, of a box of the frame given in screen pixels from the
// bottom left: the paint under the ink of notes and lines.
Rgb MedianColour(const engine::PixelBuffer& frame, float left, float bottom, float right, float top) {
  std::vector<int> r, g, b;
  for (int y = std::max(0, static_cast<int>(frame.height - top)); y < std::min(frame.height, static_cast<int>(frame.height - bottom)); ++y) {
    for (int x = std::max(0, static_cast<int>(left)); x < std::min(frame.width, static_cast<int>(right)); ++x) {
      const auto p = frame.At(x, y);
      r.push_back(p.r);
      g.push_back(p.g);
      b.push_back(p.b);
    }
  }
  if (r.empty()) return {};
  auto mid = [](std::vector<int>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {mid(r), mid(g), mid(b)};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class SelectionPicturesTest : public editor_test::SizeAndLanguageTest {};

// A selected note, a run, a chord and a selection over two staves: every bar covers the staff's
// lines from top to bottom, sits inside its highlighted measure, and its colour stands out from
// the measure highlight around it.
TEST_P(SelectionPicturesTest, TheSelectionBarCoversTheStaffInAColourOfItsOwn) {
  struct Case {
    std::string name;
    bool twoStaves;
    std::function<void(melodeck::SelectionsController&)> select;
  };
  const std::vector<Case> cases = {
      {"note", false, [](auto& s) { s.SelectNote(GlobalNoteIndex(0, 0, 1, -1), true); }},
      {"run", false, [](auto& s) { s.SelectRange(GlobalNoteIndex(0, 0, 0, -1), GlobalNoteIndex(0, 0, 3, -1), true); }},
      {"chord", false, [](auto& s) { s.SelectNote(GlobalNoteIndex(0, 0, 2, -1), true); }},
      {"two-staves", true,
       [](auto& s) {
         const std::vector<melodeck::NoteIndex> beats = {melodeck::NoteIndex(0, 1, -1), melodeck::NoteIndex(0, 2, -1)};
         s.SelectNotes({beats, beats}, true);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name + " " + Where());
    EditorScene editor(PictureOptions());
    editor.parts.melodeck->CreateScore(Tune(k.twoStaves));
    editor.Idle(5);
    melodeck::SelectionsController& selections = *editor.parts.selections;
    k.select(selections);
    editor.Idle(3);
    SavePicture(editor, "selection", k.name);
    const engine::PixelBuffer frame = engine::RenderSystem::Get().ReadPixels(nullptr);

    const auto& bars = selections.NoteHighlights();
    ASSERT_EQ(bars.size(), k.twoStaves ? 2u : 1u);
    for (const auto& bar : bars) {
      ASSERT_TRUE(bar->gameObject().activeInHierarchy());
      const auto* measure = bar->transform().parent() != nullptr ? bar->transform().parent()->gameObject().GetComponent<melodeck::MeasureObject>() : nullptr;
      ASSERT_NE(measure, nullptr);
      const engine::Bounds box = bar->bounds();
      const Vector2 low = editor.ScreenOf(box.min()), high = editor.ScreenOf(box.max());
      // The staff's lines, centred on the measure object.
      const float half = measure->sheetConfig->HeightOfLinesSection() * 0.5f * measure->transform().lossyScale().y;
      const engine::Vector3 centre = measure->transform().position();
      const Vector2 linesLow = editor.ScreenOf({centre.x, centre.y - half, 0});
      const Vector2 linesHigh = editor.ScreenOf({centre.x, centre.y + half, 0});
      EXPECT_LE(low.y, linesLow.y + 1) << "the bar stops above the bottom line";
      EXPECT_GE(high.y, linesHigh.y - 1) << "the bar stops below the top line";
      const engine::Bounds band = measure->Highlight->bounds();
      EXPECT_GE(low.y, editor.ScreenOf(band.min()).y - 1) << "the bar reaches out of the measure highlight";
      EXPECT_LE(high.y, editor.ScreenOf(band.max()).y + 1);

      // The bar's paint between the lines against the highlight's paint above the top line.
      const Rgb inBar = MedianColour(frame, low.x, linesLow.y, high.x, linesHigh.y);
      const Vector2 bandHigh = editor.ScreenOf(band.max());
      const Rgb inMeasure = MedianColour(frame, editor.ScreenOf(band.min()).x + 2, high.y + 1, bandHigh.x - 2, bandHigh.y - 1);
      EXPECT_GT(Distance(inBar, inMeasure), 90) << "bar " << inBar.r << "," << inBar.g << "," << inBar.b << " measure "
                                                << inMeasure.r << "," << inMeasure.g << "," << inMeasure.b;
    }
    EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, SelectionPicturesTest,
                         ::testing::ValuesIn(editor_test::BothSizesIn({melodeck::LanguageZone::en_gb})));

}  // namespace
