#pragma once

namespace melodeck {

// Which seven-colour palette note heads are drawn with; Custom is the user's own.
enum class NoteColorsPreset : int {
  Brevanta = 0,
  Tubes = 1,
  Custom = 2,
  Colorblind = 3,
};

}  // namespace melodeck
