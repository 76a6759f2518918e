/*
 * Runs each import on a fresh MusicXmlImport, so no importer object is reused between scores.
 */
#include "io/musicxml/MusicXmlScoreImporter.h"

#include "io/musicxml/importer/MusicXmlImport.h"

namespace melodeck::MusicXml {

ScorePtr MusicXmlScoreImporter::Import(const Domain::ScoreBase& xmlScore) {
  MusicXmlImport import;
  return import.Import(xmlScore);
}

}  // namespace melodeck::MusicXml
