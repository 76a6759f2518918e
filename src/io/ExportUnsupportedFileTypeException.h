/*
 * An export failure whose message joins the translated unsupported-type reason with the general
 * export-failed text.
 */
#pragma once

#include "io/ExportAndImportException.h"
#include "io/IoText.h"

namespace melodeck {

class ExportUnsupportedFileTypeException : public ExportAndImportException {
 public:
  ExportUnsupportedFileTypeException()
      : ExportAndImportException(IoText::ExportFailed("msg-error-unsupported-file-type")) {}
};

}  // namespace melodeck
