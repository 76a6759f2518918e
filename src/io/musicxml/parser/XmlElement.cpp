/*
 * Wraps pugixml lookups so that absence comes back as an empty optional or an empty list.
 * ChildText finds the child and leaves its content to Text. Strings are copies, while the nodes
 * from Children are handles that need the parsed document to stay alive.
 */
#include "io/musicxml/parser/XmlElement.h"

namespace melodeck::MusicXml {

std::optional<std::string> XmlElement::Text(const pugi::xml_node& element) {
  pugi::xml_node first;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    // The loop visits all siblings because an element after the text also gives none, as in
    // "x<b/>".
    if (child.type() == pugi::node_element) return std::nullopt;
    if (!first) first = child;
  }
  // Only the first child counts: if it is CDATA, the result is none even when plain text follows.
  if (!first || first.type() != pugi::node_pcdata) return std::nullopt;
  std::string_view text = first.value();
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Trailing blanks stay, so "  4 " becomes "4 ".
  return std::string(text);
}

std::optional<std::string> XmlElement::ChildText(const pugi::xml_node& element, const char* name) {
  const pugi::xml_node child = element.child(name);
  if (!child) return std::nullopt;
  return Text(child);
}

std::optional<std::string> XmlElement::Attribute(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  // An attribute that is present but empty yields an empty string, not none.
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

std::vector<pugi::xml_node> XmlElement::Children(const pugi::xml_node& element, const char* name) {
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child = element.child(name); child; child = child.next_sibling(name)) children.push_back(child);
  return children;
}

std::string XmlElement::Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::optional<std::string> XmlElement::TrimOptional(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return Trim(*text);
}

}  // namespace melodeck::MusicXml
