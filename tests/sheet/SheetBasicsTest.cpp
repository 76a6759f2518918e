/*
 * Pins down the arithmetic and small state rules that sheet drawing builds on, without drawing a
 * score. Sizes start in a SheetConfig, whose Setup must run before the vertical placement tests
 * read the height of one note spot. Those tests then express positions as multiples of that
 * height, with zero on the staff's middle line and positive values upward. The remaining checks
 * cover parsed colours, clearing of pointer data and which states allow hovering. Each test builds
 * its own objects, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color32.h"
#include "score/Clef.h"
#include "sheet/FiguresVerticalSpacer.h"
#include "sheet/ScoreConsts.h"
#include "sheet/SheetActionsUtils.h"
#include "sheet/SheetConfig.h"
#include "support/ZooScores.h"

using namespace melodeck;
using HitType = SheetActionsUtils::PointerHitType;
using State = SheetActionsUtils::State;

TEST(SheetConfig, SetupDerivesTheStaffSizesOnlyWhenCalled) {
  SheetConfig config;
  // CalculateHeightInPixels works from the current fields, while StaffHeightInPixels returns a
  // stored value that stays 0 until Setup fills it.
  EXPECT_EQ(config.CalculateHeightInPixels(), 174);
  EXPECT_EQ(config.StaffHeightInPixels(), 0);
  config.Setup();
  EXPECT_EQ(config.StaffHeightInPixels(), 174);
  // A spot is 11 of the staff's 174 pixels, scaled so that the full height is 200 units: about
  // 12.64.
  EXPECT_FLOAT_EQ(config.HeightOfNoteSpots(), 200.0f / 174.0f * 11.0f);
  EXPECT_NEAR(config.HeightOfLinesSection(), 103.45f, 0.01f);
  EXPECT_NEAR(config.NoteTiltRotation().eulerAngles().z, 20, 1e-3f);
  EXPECT_EQ(config.SpaceAfterNotes, 0);
  EXPECT_EQ(config.SheetInfoBetweenPadding, 0);
  // Changing a field leaves the stored height stale until Setup runs again. Going to 30 adds 60
  // pixels to the total and half of the extra 10 to a spot, so 11 becomes 16.
  config.StaffSpaceHeightInPixels = 30;
  EXPECT_EQ(config.StaffHeightInPixels(), 174);
  EXPECT_EQ(config.CalculateHeightInPixels(), 174 + 6 * 10);
  config.Setup();
  EXPECT_EQ(config.StaffHeightInPixels(), 234);
  EXPECT_FLOAT_EQ(config.HeightOfNoteSpots(), 200.0f / 234.0f * 16.0f);
}

TEST(SheetConfig, SharedColoursAreParsedFromTheirTexts) {
  // Comparing parsed colours rather than strings lets a constant be spelled differently as long as
  // it gives the same four channels.
  EXPECT_EQ(engine::Color32(ScoreConsts::SELECTION_COLOR), engine::Color32(0xFF, 0xD0, 0x40, 0xFF));
  EXPECT_EQ(engine::Color32(ScoreConsts::HIGHLIGHT_COLOR), engine::Color32(0x00, 0x85, 0xEE, 0xFF));
  EXPECT_EQ(engine::Color32(ScoreConsts::TEXT_BLACK_COLOR), engine::Color32(0x23, 0x23, 0x23, 0xFF));
}

TEST(InteractionTypes, ClearingKeepsThePointerAndHoverFollowsTheState) {
  SheetActionsUtils::PointerHitData hit;
  hit.IsValid = true;
  hit.WorldPosition = {3, 4, 0};
  hit.IsOverUI = true;
  hit.PointerHitType = HitType::SheetNote;
  // Clear resets only the validity and the hit type; the position and the over-UI flag must
  // survive it.
  hit.Clear();
  EXPECT_FALSE(hit.IsValid);
  EXPECT_EQ(hit.PointerHitType, HitType::SheetNothing);
  EXPECT_EQ(hit.WorldPosition, engine::Vector3(3, 4, 0));
  EXPECT_TRUE(hit.IsOverUI);
  SheetActionsUtils::MeasureHoverData hover;
  EXPECT_EQ(hover.IndexInChord, -1);
  hover.IndexInChord = 2;
  hover.Pitch = Pitch(4, 0, 0);
  hover.Clear();
  EXPECT_EQ(hover.IndexInChord, -1);
  EXPECT_FALSE(hover.Pitch);

  std::function<bool(HitType)> filter;
  EXPECT_TRUE(SheetActionsUtils::Utils::StateAllowsHover(State::PressingRightMouse, filter));
  // An allowed state may leave the filter empty, so callers must test it before calling it. This
  // check has to precede the Insert call, which fills the same variable.
  EXPECT_FALSE(filter);
  EXPECT_FALSE(SheetActionsUtils::Utils::StateAllowsHover(State::ContextMenuOpen, filter));
  // The states are picked by number, so reordering the State enum changes what this loop covers.
  for (int s = 8; s <= 14; ++s) EXPECT_FALSE(SheetActionsUtils::Utils::StateAllowsHover(static_cast<State>(s), filter)) << s;
  EXPECT_TRUE(SheetActionsUtils::Utils::StateAllowsHover(State::Insert, filter));
  ASSERT_TRUE(filter);
  EXPECT_TRUE(filter(HitType::Tuplet));
  EXPECT_FALSE(filter(HitType::MenuFigure));
  // Indexed by the numeric value of HitType: 0 and 8 to 13 are insertable. A new enumerator in the
  // middle shifts the entries.
  const bool insertable[] = {true, false, false, false, false, false, false, false, true, true, true, true, true, true, false, false};
  for (int t = 0; t < 16; ++t) {
    EXPECT_EQ(SheetActionsUtils::Utils::InteractableInInsertMode(static_cast<HitType>(t)), insertable[t]) << t;
  }
}

TEST(VerticalPlacement, PitchesOnEveryClef) {
  SheetConfig config;
  config.Setup();
  const float h = config.HeightOfNoteSpots();
  struct Case {
    ClefType clef;
    const char* middle;
  };
  // Each clef is paired with the pitch on its middle line, which must land at exactly 0.
  const Case cases[] = {{ClefType::Treble, "B4"}, {ClefType::FrenchViolin, "D5"}, {ClefType::Bass, "D3"},
                        {ClefType::BaritoneF, "F3"}, {ClefType::SubBass, "B2"}, {ClefType::Alto, "C4"},
                        {ClefType::Tenor, "A3"}, {ClefType::BaritoneC, "F3"}, {ClefType::MezzoSoprano, "E4"},
                        {ClefType::Soprano, "G4"}};
  for (const Case& c : cases) {
    const Clef clef(c.clef, 0);
    const Pitch middle = sheet_test::P(c.middle);
    EXPECT_EQ(FiguresVerticalSpacer::GetYForPitch(middle, clef, config), 0) << c.middle;
    Pitch up = middle;
    up.Step += 3;
    // Adding to Step can run past the last step of the octave, so the pitch is normalized: B4 plus
    // three steps becomes E5.
    up.NormalizePitch();
    EXPECT_FLOAT_EQ(FiguresVerticalSpacer::GetYForPitch(up, clef, config), 3 * h) << c.middle;
    Pitch octaveDown = middle;
    --octaveDown.Octave;
    // The alteration must not move the note: an octave down is still exactly seven spots.
    octaveDown.Alter = 1;
    EXPECT_FLOAT_EQ(FiguresVerticalSpacer::GetYForPitch(octaveDown, clef, config), -7 * h) << c.middle;
  }
  // E4 is the treble clef's bottom line; the triad on middle C goes -2H, -4H, -6H in chord order.
  EXPECT_FLOAT_EQ(FiguresVerticalSpacer::GetYForPitch(sheet_test::P("E4"), Clef(ClefType::Treble, 0), config), -4 * h);
  EXPECT_FLOAT_EQ(FiguresVerticalSpacer::GetYForPitch(sheet_test::P("F5"), Clef(ClefType::Treble, 0), config), 4 * h);
  // The result is one flat list with an entry per chord member, highest first although the names
  // are given lowest first (G4 is -2), then 0 for the rest.
  auto heights = FiguresVerticalSpacer::GetOffsetsInY({sheet_test::C(1, {"C4", "E4", "G4"}), sheet_test::R(1)},
                                                      Clef(ClefType::Treble, 0), config);
  EXPECT_EQ(heights, (std::vector<float>{-2 * h, -4 * h, -6 * h, 0}));
  // An octave-down treble reads every note an octave lower: they stand 7 spots higher.
  EXPECT_FLOAT_EQ(FiguresVerticalSpacer::GetYForPitch(sheet_test::P("E4"), Clef(ClefType::Treble, -1), config), 3 * h);
}

// Seven sharps and seven flats on every clef, in note spots (the pattern of each clef's direction
// arrays; treble, bass, alto and tenor are the engraved standard positions).
TEST(VerticalPlacement, KeySignaturesOfSevenSharpsAndFlatsOnEveryClef) {
  SheetConfig config;
  config.Setup();
  const float h = config.HeightOfNoteSpots();
  struct Case {
    ClefType clef;
    std::vector<int> sharps, flats;
  };
  const Case cases[] = {
      {ClefType::Treble, {4, 1, 5, 2, -1, 3, 0}, {0, 3, -1, 2, -2, 1, -3}},
      {ClefType::FrenchViolin, {2, -1, 3, 0, -3, 1, -2}, {-2, 1, -3, 0, -4, -1, -5}},
      {ClefType::Bass, {2, -1, 3, 0, -3, 1, -2}, {-2, 1, -3, 0, -4, -1, -5}},
      {ClefType::BaritoneF, {0, 4, 1, 5, 2, -1, 3}, {3, -1, 2, -2, 1, -3, 0}},
      {ClefType::SubBass, {4, 1, 5, 2, -1, 3, 0}, {0, 3, -1, 2, -2, 1, -3}},
      {ClefType::Alto, {3, 0, 4, 1, -2, 2, -1}, {-1, 2, -2, 1, -3, 0, -4}},
      {ClefType::Tenor, {-2, 2, -1, 3, 0, 4, 1}, {1, 4, 0, 3, -1, 2, -2}},
      {ClefType::BaritoneC, {0, 4, 1, 5, 2, -1, 3}, {3, -1, 2, -2, 1, -3, 0}},
      {ClefType::MezzoSoprano, {1, -2, 2, -1, 3, 0, 4}, {4, 0, 3, -1, 2, -2, 1}},
      {ClefType::Soprano, {-1, 3, 0, 4, 1, 5, 2}, {2, -2, 1, -3, 0, -4, -1}},
  };
  // Steps count from C as 0, so sharps run F, C, G, D, A, E, B and flats the reverse. In treble
  // the first sharp is F5, at spot 4.
  const std::vector<int> sharpSteps{3, 0, 4, 1, 5, 2, 6}, flatSteps{6, 2, 5, 1, 4, 0, 3};
  auto spots = [&](const std::vector<float>& heights) {
    std::vector<int> out;
    // Rounding is needed because a cast alone truncates toward zero, turning a quotient such as
    // -0.9999 into 0.
    for (float y : heights) out.push_back(static_cast<int>(std::lround(y / h)));
    return out;
  };
  for (const Case& c : cases) {
    const Clef clef(c.clef, 0);
    EXPECT_EQ(spots(FiguresVerticalSpacer::GetOffsetsInY_KeySignature(sharpSteps, clef, config)), c.sharps) << EnumName(c.clef);
    EXPECT_EQ(spots(FiguresVerticalSpacer::GetOffsetsInY_KeySignature(flatSteps, clef, config)), c.flats) << EnumName(c.clef);
  }
}
