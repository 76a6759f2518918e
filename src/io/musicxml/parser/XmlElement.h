#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace melodeck::MusicXml {

// What the reader takes from an element of the parsed tree.
class XmlElement {
 public:
  // The element's text from its first non-blank character to the next markup, references decoded;
  // none for an element that is empty, holds only blanks or has child elements.
  [[nodiscard]] static std::optional<std::string> Text(const pugi::xml_node& element);
  // The text of the first child of that name; none without such a child or text.
  [[nodiscard]] static std::optional<std::string> ChildText(const pugi::xml_node& element, const char* name);
  [[nodiscard]] static std::optional<std::string> Attribute(const pugi::xml_node& element, const char* name);
  // The direct children of that name in document order.
  [[nodiscard]] static std::vector<pugi::xml_node> Children(const pugi::xml_node& element, const char* name);
  [[nodiscard]] static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  // Without blanks at both ends, as MusicXML's token values are compared.
  [[nodiscard]] static std::string Trim(std::string_view text);
  [[nodiscard]] static std::optional<std::string> TrimOptional(const std::optional<std::string>& text);
};

}  // namespace melodeck::MusicXml
