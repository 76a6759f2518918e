/*
 * An import failure whose message joins the translated unsupported-type reason with the general
 * import-failed text.
 */
#pragma once

#include "io/ExportAndImportException.h"
#include "io/IoText.h"

namespace melodeck {

class ImportUnsupportedFileTypeException : public ExportAndImportException {
 public:
  ImportUnsupportedFileTypeException()
      : ExportAndImportException(IoText::ImportFailed("msg-error-unsupported-file-type")) {}
};

}  // namespace melodeck
