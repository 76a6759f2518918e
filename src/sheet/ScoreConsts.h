#pragma once

#include "engine/math/Color.h"

namespace melodeck {

// The shared colours of selection, highlight and the measure texts.
class ScoreConsts {
 public:
  static constexpr const char* SELECTION_COLOR_STRING = "#FFD040FF";
  static constexpr const char* HIGHLIGHT_COLOR_STRING = "#0085EEFF";
  static constexpr const char* TEXT_BLACK_COLOR_STRING = "#232323FF";
  static const engine::Color SELECTION_COLOR;
  static const engine::Color HIGHLIGHT_COLOR;
  static const engine::Color TEXT_BLACK_COLOR;
  static const engine::Color RED_COLOR;
  static const engine::Color BLACK_COLOR;
};

}  // namespace melodeck
