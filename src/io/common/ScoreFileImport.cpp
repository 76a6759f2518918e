/*
 * Picks a reader by the lower-cased extension, runs it and completes the score it returns.
 * Whatever fails on the way leaves as an ImportFailedException, with the handlers ordered from the
 * most specific type to std::exception.
 */
#include "io/common/ScoreFileImport.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/io/IOException.h"
#include "io/common/ImportFailedException.h"
#include "io/common/ImportUnsupportedFileTypeException.h"
#include "io/common/IoText.h"
#include "io/common/MusicXMLImporterException.h"

namespace melodeck {

namespace {

std::string LowerCase(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

ScorePtr ScoreFileImport::Import(const FileSystemPathWrapper& path, const Readers& readers) {
  try {
    const auto reader = readers.find(LowerCase(path.GetExtension()));
    if (reader == readers.end()) throw ImportUnsupportedFileTypeException();
    ScorePtr score = reader->second(path);
    // Ends in the std::exception handler below, so the user sees the unknown-error text and the
    // log gets this one.
    if (!score) throw std::logic_error("a reader gave no score");
    score->HexColor = std::nullopt;
    if (!score->Title || score->Title->empty()) score->Title = path.GetFileNameWithoutExtension();
    return score;
  } catch (const ImportFailedException&) {
    // Passes unchanged, since the next handler also matches it and would drop its cause and log
    // choice.
    throw;
  } catch (const ExportAndImportException& e) {
    throw ImportFailedException(e.what(), e.what(), FailureLog::None);
  } catch (const MusicXMLImporterException& e) {
    // Needs its own handler because MusicXMLImporterException does not derive from
    // ExportAndImportException; without it the user would get the unknown-error text.
    throw ImportFailedException(e.what(), e.what(), FailureLog::None);
  } catch (const engine::IOException& e) {
    throw ImportFailedException(IoText::ImportFailed("msg-error-read-file"), e.what(), FailureLog::Warning);
  } catch (const std::exception& e) {
    throw ImportFailedException(IoText::ImportFailed("msg-unknown-error"), e.what(), FailureLog::Warning);
  }
}

}  // namespace melodeck
