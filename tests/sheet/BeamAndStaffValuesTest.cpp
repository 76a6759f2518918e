#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/BeamObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/StaffTextureGenerator.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;
using sheet_test::M;
using sheet_test::N;

namespace {

// One measure of notes of `value` quarters and as many quarter beats as they last, drawn plain.
struct Group {
  sheet_test::SheetTestScene scene;
  explicit Group(float value, std::vector<const char*> pitches) {
    M m;
    m.beat = 4;
    for (const char* p : pitches) m.notes.push_back(N(value, p));
    float total = 0;
    for (const auto& n : m.notes) total += n->Length.Value;
    m.beats = static_cast<int>(total + 0.5f);
    scene.Plain();
    scene.Draw(sheet_test::MakeScore({{"", {{m}}}}));
  }
  NoteObject& Note(int i) const { return scene.sheet->GetNote(0, 0, i); }
};

}  // namespace

// Level k of a group of n levels lies 3 + max(0, n - 3) - (k - 1) note units beyond the reference
// head: from the fourth level on every beam moves out one step.
TEST(BeamValues, LevelsPastTheThirdMoveEveryBeamOut) {
  struct Case {
    float value;
    int levels;
    std::vector<float> rises;
  };
  const std::vector<Case> cases = {
      {0.5f, 1, {3}}, {0.25f, 2, {3, 2}}, {0.125f, 3, {3, 2, 1}}, {0.0625f, 4, {4, 3, 2, 1}}};
  for (const Case& c : cases) {
    for (size_t k = 0; k < c.rises.size(); ++k) {
      EXPECT_FLOAT_EQ(BeamObject::BeamRise(static_cast<int>(k) + 1, c.levels), c.rises[k]) << c.levels << " levels";
    }
    // Drawn: stems up from E4 and G4; the reference is the highest head.
    Group g(c.value, {"E4", "G4", "E4", "G4"});
    NoteObject& owner = *g.Note(0).GetNoteFarthestFromTailTip();
    ASSERT_EQ(owner.Beams.size(), c.rises.size());
    const float reference = g.Note(1).transform().position().y;
    for (size_t k = 0; k < c.rises.size(); ++k) {
      ASSERT_EQ(owner.Beams[k]->Level, static_cast<int>(k) + 1);
      EXPECT_NEAR(owner.Beams[k]->transform().position().y - reference, c.rises[k] * 16, 1e-3f) << c.levels << " levels";
    }
  }
  EXPECT_FLOAT_EQ(BeamObject::BeamRise(1, 6), 6);
  EXPECT_FLOAT_EQ(BeamObject::BeamRise(6, 6), 1);
}

// The stem correction of a group's first note: in an ordinary group (the head below the middle
// line with stems up, on or above it with stems down) -0.34 with stems up and +0.34 with stems
// down; where the side and the direction disagree, the other way round.
TEST(BeamValues, StemCorrectionSignFollowsTheHeadsSideAndTheDirection) {
  struct Case {
    std::vector<const char*> pitches;
    bool down;
    float correction;
  };
  // Two eighths: one beat, one group.
  const std::vector<Case> cases = {
      {{"E4", "G4"}, false, -0.34f},  // ordinary, stems up
      {{"D5", "A5"}, true, 0.34f},    // ordinary, stems down
      {{"B4", "B4"}, true, 0.34f},    // on the middle line: stems down, ordinary
      {{"G5", "C4"}, false, 0.34f},   // above the line, stems up
      {{"A4", "D5"}, true, -0.34f},   // below the line, stems down
  };
  for (const Case& c : cases) {
    Group g(0.5f, c.pitches);
    NoteObject& first = g.Note(0);
    ASSERT_EQ(first.IsInverted, c.down) << c.pitches[0];
    ASSERT_FALSE(first.Beams.empty());
    const float l = 16;
    const float tip = first.transform().position().y + first.TailTransform->localPosition().y * 2 * NoteObject::TailTopInPercentage * l;
    const float beam = first.Beams[0]->transform().position().y;
    EXPECT_NEAR(tip, beam + c.correction * l, 0.5f) << c.pitches[0];
  }
}

// Rows of the staff texture from the bottom: each keeps its colour's RGB, also where its alpha is 0
// (the pads, spaces and hidden ledger slots), so filtering at the staff's edges does not darken.
TEST(StaffTextureValues, RowsKeepTheirColourWhereTheyAreTransparent) {
  SheetConfig config;
  config.Setup();
  const engine::Color grey = config.StaffSpaceColor;
  struct Case {
    int row;
    engine::Color colour;
  };
  const std::vector<Case> cases = {
      {0, grey.WithAlpha(0)},   {19, grey.WithAlpha(0)}, {20, config.StaffSecondaryLineColor}, {22, config.StaffSpaceColor},
      {42, config.StaffLineColor}, {44, config.StaffSpaceColor}, {173, grey.WithAlpha(0)},
  };
  auto texture = StaffTextureGenerator::Generate(config, false);
  for (const Case& c : cases) EXPECT_EQ(texture->GetPixel(0, c.row), engine::Color32(c.colour)) << "row " << c.row;
  EXPECT_EQ(texture->GetPixel(0, 0), engine::Color32(75, 75, 75, 0));

  // A visible pad fades in from a / pad and out to 0.
  config.StaffSpacePadColor = grey.WithAlpha(1);
  texture = StaffTextureGenerator::Generate(config, false);
  EXPECT_EQ(texture->GetPixel(0, 0), engine::Color32(grey.WithAlpha(1.0f / 20)));
  EXPECT_EQ(texture->GetPixel(0, 19), engine::Color32(grey.WithAlpha(1)));
  EXPECT_EQ(texture->GetPixel(0, 173), engine::Color32(grey.WithAlpha(0)));
}
