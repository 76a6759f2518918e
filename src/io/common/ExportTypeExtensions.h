#pragma once

#include <string>
#include <vector>

#include "io/common/ExportType.h"

namespace melodeck {

// The file extension and the uniform type identifier of each export type.
class ExportTypeExtensions {
 public:
  // One extension, without its dot; any other value throws std::invalid_argument ("Unknown ExportType 7").
  [[nodiscard]] static std::vector<std::string> GetExtensionsFromExportType(ExportType type);
  [[nodiscard]] static std::string GetUTIFromExportType(ExportType type);
};

}  // namespace melodeck
