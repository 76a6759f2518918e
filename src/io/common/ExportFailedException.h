#pragma once

#include <string>

#include "io/common/ExportAndImportException.h"
#include "io/common/ImportFailedException.h"

namespace melodeck {

// An export that wrote nothing: the message is the user's text; Cause() is the underlying failure's
// text for the log.
class ExportFailedException : public ExportAndImportException {
 public:
  ExportFailedException(const std::string& userText, std::string cause, ImportFailureLog log)
      : ExportAndImportException(userText), cause_(std::move(cause)), log_(log) {}

  [[nodiscard]] const std::string& Cause() const { return cause_; }
  [[nodiscard]] ImportFailureLog Log() const { return log_; }

 private:
  std::string cause_;
  ImportFailureLog log_;
};

}  // namespace melodeck
