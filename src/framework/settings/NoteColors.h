#pragma once

#include <array>

#include "engine/math/Color.h"

namespace melodeck {

// The note colour palette and the three ready-made seven-colour presets (tones C to B).
class NoteColors {
 public:
  static constexpr int PALETTE_SIZE = 26;
  static constexpr int TONE_COUNT = 7;
  using ToneColors = std::array<engine::Color, TONE_COUNT>;

  // The 26 palette colours; entries 8 and 9 are the same colour.
  [[nodiscard]] static const std::array<engine::Color, PALETTE_SIZE>& Colors();

  // Each call returns a new array.
  [[nodiscard]] static ToneColors GenerateBrevantaPresetNoteColors();
  [[nodiscard]] static ToneColors GenerateTubesPresetNoteColors();
  [[nodiscard]] static ToneColors GenerateColorblindPresetNoteColors();

  // The first palette index whose colour equals `color` exactly (alpha included), or -1.
  [[nodiscard]] static int GetColorIndex(const engine::Color& color);

 private:
  [[nodiscard]] static engine::Color getColor(int r, int g, int b);
};

}  // namespace melodeck
