#pragma once

#include <string>

#include "io/common/ExportAndImportException.h"

namespace melodeck {

// Whether the import flow logs a failure besides showing it.
enum class ImportFailureLog { None, Warning };

// An import that made no score: the message is the user's text; Cause() is the underlying failure's
// text for the log.
class ImportFailedException : public ExportAndImportException {
 public:
  ImportFailedException(const std::string& userText, std::string cause, ImportFailureLog log)
      : ExportAndImportException(userText), cause_(std::move(cause)), log_(log) {}

  [[nodiscard]] const std::string& Cause() const { return cause_; }
  [[nodiscard]] ImportFailureLog Log() const { return log_; }

 private:
  std::string cause_;
  ImportFailureLog log_;
};

}  // namespace melodeck
