#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace melodeck {

// export SCORE OUT.pdf [--faces]: the engraved pages as a PDF, drawn headless.
class PdfExportCommand {
 public:
  [[nodiscard]] static bool Handles(const std::vector<std::string>& args);
  static int Run(const std::vector<std::string>& args, std::ostream& out);
};

}  // namespace melodeck
