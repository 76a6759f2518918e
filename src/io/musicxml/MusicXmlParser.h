#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "io/musicxml/domain/ScoreBase.h"

namespace melodeck::MusicXml {

// Reads MusicXML text, part-wise or time-wise, into the document model.
class MusicXmlParser {
 public:
  // xmlContents: the file's bytes, UTF-8 with or without a byte-order mark or UTF-16 with one.
  // A "score-partwise" root gives a ScorePartWise, any other root a ScoreTimeWise. Missing structure
  // throws a MusicXMLParserException with the user's text; malformed XML and values that do not
  // convert throw MusicXmlFormatException. No DTD is read and no entity of one is expanded.
  [[nodiscard]] static std::unique_ptr<Domain::ScoreBase> GetScore(std::string_view xmlContents);
  // The texts of every child of that name, each followed by a line break.
  [[nodiscard]] static std::string GetInnerTextOfChildTag(const pugi::xml_node& element, const char* name);
};

}  // namespace melodeck::MusicXml
