/*
 * Fixes the reason of an export failure to the unsupported-type text, translated when the
 * exception is made, so a thrower passes nothing.
 */
#pragma once

#include "io/common/ExportAndImportException.h"
#include "io/common/IoText.h"

namespace melodeck {

class ExportUnsupportedFileTypeException : public ExportAndImportException {
 public:
  ExportUnsupportedFileTypeException()
      : ExportAndImportException(IoText::ExportFailed("msg-error-unsupported-file-type")) {}
};

}  // namespace melodeck
