/*
 * Picks a writer by the path's extension, runs it and turns what it throws into one exception type
 * for the caller.
 */
#include "io/common/ScoreFileExport.h"

#include "io/common/ExportFailedException.h"
#include "io/common/ExportUnsupportedFileTypeException.h"
#include "io/common/IoText.h"

namespace melodeck {

void ScoreFileExport::Export(const Score& score, const FileSystemPathWrapper& path, const Writers& writers) {
  try {
    const auto writer = writers.find(path.GetExtension());
    if (writer == writers.end()) throw ExportUnsupportedFileTypeException();
    writer->second(score, path);
  } catch (const ExportFailedException&) {
    // Must come first: ExportFailedException is also an ExportAndImportException, and the next
    // handler would replace its cause and log choice.
    throw;
  } catch (const ExportAndImportException& e) {
    // The message is already the user's text, so it serves as the cause too and nothing is logged.
    throw ExportFailedException(e.what(), e.what(), FailureLog::None);
  } catch (const std::exception& e) {
    throw ExportFailedException(IoText::ExportFailed("msg-error-write-file"), e.what(), FailureLog::Warning);
  }
}

}  // namespace melodeck
