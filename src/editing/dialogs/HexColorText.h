#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace melodeck {

// The colour tags of scores as text: "#" and six hexadecimal digits.
class HexColorText {
 public:
  // "#" and six or eight hexadecimal digits; anything else (a malformed text read from disk
  // included) is no colour.
  [[nodiscard]] static std::optional<engine::Color> Parse(std::string_view text);
  // "#" and the colour's 8-bit red, green and blue as upper-case digits; none for none.
  [[nodiscard]] static std::optional<std::string> Format(const std::optional<engine::Color>& color);
};

}  // namespace melodeck
