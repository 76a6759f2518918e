/*
 * Makes note colours from 0 to 255 channel values and finds a colour's place in the shared
 * palette. The palette's order carries meaning: the Brevanta preset is its first seven entries,
 * and GetColorIndex answers with positions in it. The other two presets list their own colours.
 */
#include "framework/settings/NoteColors.h"

namespace melodeck {

// Scales each channel to the 0 to 1 range with full alpha, so 51 becomes 0.2; nothing is clamped.
engine::Color NoteColors::getColor(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

const std::array<engine::Color, NoteColors::PALETTE_SIZE>& NoteColors::Colors() {
  // Built on the first call, then shared by reference.
  static const std::array<engine::Color, PALETTE_SIZE> colors = {
      getColor(229, 25, 36),   getColor(0, 157, 61),    getColor(254, 223, 0),   getColor(0, 132, 184),
      getColor(235, 94, 30),   getColor(215, 214, 214), getColor(185, 54, 137),  getColor(177, 83, 158),
      getColor(112, 55, 148),  getColor(112, 55, 148),  getColor(134, 134, 134), getColor(248, 178, 51),
      getColor(243, 120, 32),  getColor(76, 218, 252),  getColor(51, 73, 158),   getColor(255, 239, 44),
      getColor(204, 155, 0),   getColor(192, 249, 35),  getColor(103, 135, 15),  getColor(255, 67, 116),
      getColor(198, 5, 5),     getColor(170, 73, 29),   getColor(96, 39, 14),    getColor(91, 91, 91),
      getColor(58, 58, 58),    getColor(20, 20, 20),
  };
  return colors;
}

NoteColors::ToneColors NoteColors::GenerateBrevantaPresetNoteColors() {
  const auto& palette = Colors();
  ToneColors result;
  for (int i = 0; i < TONE_COUNT; ++i) result[i] = palette[i];
  return result;
}

NoteColors::ToneColors NoteColors::GenerateTubesPresetNoteColors() {
  return {getColor(229, 25, 36), getColor(235, 94, 30),  getColor(254, 223, 0),  getColor(192, 249, 35),
          getColor(0, 132, 184), getColor(112, 55, 148), getColor(185, 54, 137)};
}

NoteColors::ToneColors NoteColors::GenerateColorblindPresetNoteColors() {
  // The last two tones share one colour. Some colours here, such as (72, 143, 229), are not in the
  // palette, so GetColorIndex gives -1 for them.
  return {getColor(51, 73, 158),  getColor(72, 143, 229), getColor(163, 85, 174), getColor(255, 67, 116),
          getColor(243, 120, 32), getColor(248, 209, 0),  getColor(248, 209, 0)};
}

int NoteColors::GetColorIndex(const engine::Color& color) {
  const auto& palette = Colors();
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    const auto& c = palette[i];
    // Exact float comparison works for colours made by getColor from the same integers; (112, 55,
    // 148) gives 8, not 9.
    if (c.r == color.r && c.g == color.g && c.b == color.b && c.a == color.a) return i;
  }
  return -1;
}

}  // namespace melodeck
