#include "io/musicxml/MusicXmlParser.h"

#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/parser/MusicXmlReader.h"
#include "io/musicxml/parser/XmlElement.h"

namespace melodeck::MusicXml {

std::unique_ptr<Domain::ScoreBase> MusicXmlParser::GetScore(std::string_view xmlContents) {
  // The default options decode character references and the predefined entities; DOCTYPE, comments
  // and processing instructions are skipped, so nothing outside the text is fetched or expanded.
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(xmlContents.data(), xmlContents.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) {
    throw MusicXmlFormatException(std::string("malformed XML: ") + result.description() + " at byte " +
                                  std::to_string(result.offset));
  }
  const pugi::xml_node root = document.document_element();
  if (!root) throw MusicXmlFormatException("malformed XML: no root element");
  MusicXmlReader reader;
  return reader.Read(root);
}

std::string MusicXmlParser::GetInnerTextOfChildTag(const pugi::xml_node& element, const char* name) {
  std::string texts;
  for (const pugi::xml_node& child : XmlElement::Children(element, name)) {
    texts += XmlElement::Text(child).value_or("");
    texts += '\n';
  }
  return texts;
}

}  // namespace melodeck::MusicXml
