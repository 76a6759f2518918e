#include "io/musicxml/MusicXmlFiles.h"

#include "io/common/ImportFailedException.h"
#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

ScorePtr MusicXmlFiles::ImportText(std::string_view text) {
  std::unique_ptr<Domain::ScoreBase> document;
  try {
    document = MusicXmlParser::GetScore(text);
  } catch (const MusicXMLParserException& e) {
    throw ImportFailedException(e.what(), e.what(), ImportFailureLog::None);
  }
  return MusicXmlScoreImporter::Import(*document);
}

ScoreFileImport::Readers MusicXmlFiles::Readers() {
  const ScoreFileImport::Reader plain = [](const FileSystemPathWrapper& path) { return ImportText(path.ReadAllText()); };
  return {{".xml", plain}, {".musicxml", plain}};
}

}  // namespace melodeck::MusicXml
