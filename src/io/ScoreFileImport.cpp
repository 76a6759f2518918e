/*
 * Turns a score file into a score in memory. The lower-cased extension is checked first, then the
 * whole text is read, parsed into a MusicXML document and converted to a score. Import runs this
 * chain, fills in the title and clears the colour, and it is the one place where the differing
 * exceptions of the steps become one type.
 */
#include "io/ScoreFileImport.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/io/IOException.h"
#include "io/ImportFailedException.h"
#include "io/ImportUnsupportedFileTypeException.h"
#include "io/IoText.h"
#include "io/MusicXMLImporterException.h"
#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck {

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// the bytes of a non-ASCII extension can be where char is signed.
std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Reading the file itself fails as a read error; the format's own failures pass on.
std::string ReadText(const FileSystemPathWrapper& path) {
  try {
    return path.ReadAllText();
  } catch (const engine::IOException& e) {
    throw ImportFailedException(IoText::ImportFailed("msg-error-read-file"), e.what(), ImportFailureLog::Warning);
  }
}

ScorePtr ImportMusicXml(const std::string& text) {
  const auto document = MusicXml::MusicXmlParser::GetScore(text);
  return MusicXml::MusicXmlScoreImporter::Import(*document);
}

}  // namespace

// The extension is compared with its dot, so ".XML" matches as ".xml". The text is read only after
// a match: an unsupported file is refused without being opened here.
ScorePtr ScoreFileImport::ReadByExtension(const FileSystemPathWrapper& path) {
  const std::string extension = LowerCase(path.GetExtension());
  if (extension == ".xml" || extension == ".musicxml") return ImportMusicXml(ReadText(path));
  throw ImportUnsupportedFileTypeException();
}

ScorePtr ScoreFileImport::Import(const FileSystemPathWrapper& path) {
  try {
    ScorePtr score = ReadByExtension(path);
    score->HexColor = std::nullopt;
    if (!score->Title || score->Title->empty()) score->Title = path.GetFileNameWithoutExtension();
    return score;
  } catch (const ImportFailedException&) {
    // This handler stands first so that a failure already worded by ReadText keeps its message and
    // its Warning level instead of being wrapped again below.
    throw;
  } catch (const ExportAndImportException& e) {
    throw ImportFailedException(e.what(), e.what(), ImportFailureLog::None);
  } catch (const MusicXml::MusicXMLParserException& e) {
    throw ImportFailedException(e.what(), e.what(), ImportFailureLog::None);
  } catch (const MusicXMLImporterException& e) {
    throw ImportFailedException(e.what(), e.what(), ImportFailureLog::None);
  } catch (const std::exception& e) {
    throw ImportFailedException(IoText::ImportFailed("msg-unknown-error"), e.what(), ImportFailureLog::Warning);
  }
}

}  // namespace melodeck
