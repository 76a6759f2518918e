/*
 * Ties the MusicXML parts together for the app's file import and export. Reading goes from the
 * file's text, unpacked first for ".mxl", through the parser to a document and on to a score;
 * writing goes the opposite way. Both tables are keyed by the extension with its dot.
 */
#include "io/musicxml/MusicXmlFiles.h"

#include "io/common/ImportFailedException.h"
#include "io/musicxml/ArchiverMXL.h"
#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/MusicXmlScoreExporter.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/musicxml/MusicXmlWriter.h"
#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

ScorePtr MusicXmlFiles::ImportText(std::string_view text) {
  std::unique_ptr<Domain::ScoreBase> document;
  try {
    document = MusicXmlParser::GetScore(text);
  } catch (const MusicXMLParserException& e) {
    // Only the parser's own exception is turned into an import failure here;
    // MusicXmlFormatException passes through unchanged, as does whatever the importer throws after
    // the try block.
    throw ImportFailedException(e.what(), e.what(), FailureLog::None);
  }
  return MusicXmlScoreImporter::Import(*document);
}

std::string MusicXmlFiles::ExportText(const Score& score) {
  return MusicXmlWriter::GetXmlScore(MusicXmlScoreExporter::Export(score, ExportDivisions));
}

ScoreFileImport::Readers MusicXmlFiles::Readers() {
  const ScoreFileImport::Reader plain = [](const FileSystemPathWrapper& path) { return ImportText(path.ReadAllText()); };
  const ScoreFileImport::Reader compressed = [](const FileSystemPathWrapper& path) {
    return ImportText(ArchiverMXL::DecompressXML(path));
  };
  return {{".xml", plain}, {".musicxml", plain}, {".mxl", compressed}};
}

ScoreFileExport::Writers MusicXmlFiles::Writers() {
  const ScoreFileExport::Writer plain = [](const Score& score, const FileSystemPathWrapper& path) {
    path.WriteAllText(ExportText(score));
  };
  const ScoreFileExport::Writer compressed = [](const Score& score, const FileSystemPathWrapper& path) {
    // The text is complete before the archive is started, so a failing export leaves an existing
    // file as it was.
    ArchiverMXL::CompressXML(path, ExportText(score));
  };
  return {{".xml", plain}, {".musicxml", plain}, {".mxl", compressed}};
}

}  // namespace melodeck::MusicXml
