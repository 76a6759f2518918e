#pragma once

#include <string>

namespace melodeck {

// Translated texts of the import and export code, and the user's failure message built from them.
class IoText {
 public:
  [[nodiscard]] static std::string Get(const std::string& id);
  // The translated reason, a blank and the translated "msg-import-failed".
  [[nodiscard]] static std::string ImportFailed(const std::string& reasonId);
  [[nodiscard]] static std::string ExportFailed(const std::string& reasonId);
};

}  // namespace melodeck
