/*
 * Converts colour tags to and from text; an empty optional means no colour both ways, and Format
 * drops alpha, so eight digits come back as six.
 */
#include "editing/dialogs/HexColorText.h"

namespace melodeck {

std::optional<engine::Color> HexColorText::Parse(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  return engine::Color::FromHex(text);
}

std::optional<std::string> HexColorText::Format(const std::optional<engine::Color>& color) {
  if (!color) return std::nullopt;
  return "#" + color->ToHex(false);
}

}  // namespace melodeck
