#pragma once

#include <string>

#include "io/common/ExportAndImportException.h"

namespace melodeck {

// Whether the import and export flows log a failure besides showing it.
enum class FailureLog { None, Warning };

// An import or export that came to nothing: the message is the user's text; Cause() is the
// underlying failure's text for the log.
class ReportedFailureException : public ExportAndImportException {
 public:
  ReportedFailureException(const std::string& userText, std::string cause, FailureLog log)
      : ExportAndImportException(userText), cause_(std::move(cause)), log_(log) {}

  [[nodiscard]] const std::string& Cause() const { return cause_; }
  [[nodiscard]] FailureLog Log() const { return log_; }

 private:
  std::string cause_;
  FailureLog log_;
};

}  // namespace melodeck
