#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include <pugixml.hpp>

#include "io/musicxml/domain/Harmony.h"
#include "io/musicxml/domain/MeasureBase.h"
#include "io/musicxml/domain/Note.h"
#include "io/musicxml/domain/ScoreBase.h"
#include "io/musicxml/domain/ScorePartWise.h"
#include "io/musicxml/domain/ScoreTimeWise.h"

namespace melodeck::MusicXml {

// One read of a parsed MusicXML tree into the document model; it holds the reading position that
// the messages name. Use a new reader for every read.
class MusicXmlReader {
 public:
  [[nodiscard]] std::unique_ptr<Domain::ScoreBase> Read(const pugi::xml_node& root);

 private:
  void ReadHeader(const pugi::xml_node& root, Domain::ScoreBase& score);
  void ReadPartList(const pugi::xml_node& root, Domain::ScoreBase& score);
  void ReadPartWiseBody(const pugi::xml_node& root, Domain::ScorePartWise& score);
  void ReadTimeWiseBody(const pugi::xml_node& root, Domain::ScoreTimeWise& score);
  void ReadMeasureContent(const pugi::xml_node& measure, Domain::MeasureBase& content);
  void ReadAttributes(const pugi::xml_node& measure, Domain::MeasureBase& content);
  void ReadBarlines(const pugi::xml_node& measure, Domain::MeasureBase& content);
  void ReadDirections(const pugi::xml_node& measure, Domain::MeasureBase& content);
  [[nodiscard]] Domain::Note ReadNote(const pugi::xml_node& note);
  void ReadPitch(const pugi::xml_node& pitch, Domain::Note& note);
  [[nodiscard]] static Domain::Harmony ReadHarmony(const pugi::xml_node& harmony);
  [[nodiscard]] bool IsPartListed(const std::string& id) const;
  [[nodiscard]] bool InFirstMeasure() const { return measureIndex_ == 0; }
  [[nodiscard]] int MeasureNumber() const { return measureIndex_ + 1; }

  const Domain::PartList* partList_ = nullptr;
  // The part list's ids, so each part and time-wise measure is checked in constant time.
  std::unordered_set<std::string> partIds_;
  int measureIndex_ = 0;
  std::string partId_;
  int noteIndex_ = 0;
  int numberOfStaves_ = 0;
};

}  // namespace melodeck::MusicXml
