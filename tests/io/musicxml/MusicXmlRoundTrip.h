#pragma once

#include <string>

#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/MusicXmlScoreExporter.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/musicxml/MusicXmlWriter.h"
#include "io/musicxml/ExportFixtures.h"
#include "score/Score.h"

namespace io_test {

// The MusicXML text the export flow writes for the score (960 divisions, a fixed date).
inline std::string MusicXmlTextOf(const melodeck::Score& score) {
  using namespace melodeck::MusicXml;
  return MusicXmlWriter::GetXmlScore(MusicXmlScoreExporter::Export(score, 960, FixedDate));
}

// The score exported as MusicXML text and imported again.
inline melodeck::ScorePtr ThroughMusicXml(const melodeck::Score& score) {
  using namespace melodeck::MusicXml;
  return MusicXmlScoreImporter::Import(*MusicXmlParser::GetScore(MusicXmlTextOf(score)));
}

}  // namespace io_test
