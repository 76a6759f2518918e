#pragma once

#include <string>
#include <vector>

namespace melodeck {

// One entry of the file browser's file-type list: the text shown and the extensions it admits,
// without their dots ("xml"); no extensions admit every file.
struct ExtensionFilter {
  std::string Name;
  std::vector<std::string> Extensions;

  bool operator==(const ExtensionFilter&) const = default;
};

}  // namespace melodeck
