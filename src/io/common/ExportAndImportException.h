#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// A failure of an import or export whose message is the whole text shown to the user.
class ExportAndImportException : public std::runtime_error {
 protected:
  explicit ExportAndImportException(const std::string& userText) : std::runtime_error(userText) {}
};

}  // namespace melodeck
