/*
 * Fixes the reason of an import failure to the unsupported-type text, translated when the
 * exception is made, so a thrower passes nothing.
 */
#pragma once

#include "io/common/ExportAndImportException.h"
#include "io/common/IoText.h"

namespace melodeck {

class ImportUnsupportedFileTypeException : public ExportAndImportException {
 public:
  ImportUnsupportedFileTypeException()
      : ExportAndImportException(IoText::ImportFailed("msg-error-unsupported-file-type")) {}
};

}  // namespace melodeck
