/*
 * Checks the table of note colours, the presets taken from it and the lookup from a colour back to
 * its index. The lookup compares exactly, and presets are handed out as copies that a caller may
 * change.
 */
#include <gtest/gtest.h>

#include "framework/settings/NoteColors.h"

using namespace melodeck;
using engine::Color;

namespace {

TEST(NoteColorsTest, PaletteAndPresets) {
  const auto& palette = NoteColors::Colors();
  ASSERT_EQ(palette.size(), 26u);
  EXPECT_EQ(palette[0].r, 229.0f / 255.0f);
  EXPECT_EQ(palette[25].g, 20.0f / 255.0f);
  const auto brevanta = NoteColors::GenerateBrevantaPresetNoteColors();
  // The seven colours of this preset are the first seven palette entries, in the same order.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(NoteColors::GetColorIndex(brevanta[i]), i);
  const auto tubes = NoteColors::GenerateTubesPresetNoteColors();
  EXPECT_EQ(NoteColors::GetColorIndex(tubes[3]), 17);
  const auto colorblind = NoteColors::GenerateColorblindPresetNoteColors();
  EXPECT_EQ(colorblind[5].b, colorblind[6].b);
  EXPECT_EQ(colorblind[0].g, 73.0f / 255.0f);
}

TEST(NoteColorsTest, ColorIndexIsExact) {
  const auto& palette = NoteColors::Colors();
  // Entry 9 has the same colour as entry 8, and the lookup returns the first match.
  EXPECT_EQ(NoteColors::GetColorIndex(palette[9]), 8);
  // Alpha is compared too, so a half-transparent palette colour is not found.
  EXPECT_EQ(NoteColors::GetColorIndex(palette[4].WithAlpha(0.5f)), -1);
  Color oneStep = palette[4];
  oneStep.r += 1.0f / 255.0f;
  EXPECT_EQ(NoteColors::GetColorIndex(oneStep), -1);
  // Closer than the engine's tolerant equality, still not the same colour.
  Color tiny = palette[4];
  tiny.g += 1e-6f;
  EXPECT_EQ(NoteColors::GetColorIndex(tiny), -1);
}

TEST(NoteColorsTest, PresetArraysAreFresh) {
  auto first = NoteColors::GenerateBrevantaPresetNoteColors();
  first[0] = Color::black();
  auto tubes = NoteColors::GenerateTubesPresetNoteColors();
  tubes[1] = Color::black();
  // Changes to an earlier result must reach neither the next preset nor the palette.
  EXPECT_EQ(NoteColors::GenerateBrevantaPresetNoteColors()[0].r, 229.0f / 255.0f);
  EXPECT_EQ(NoteColors::GenerateTubesPresetNoteColors()[1].r, 235.0f / 255.0f);
  EXPECT_EQ(NoteColors::Colors()[0].r, 229.0f / 255.0f);
}

}  // namespace
