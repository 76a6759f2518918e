#pragma once

#include <string>

#include "io/filebrowser/ExtensionFilter.h"

namespace melodeck {

// The file name rules of the file browser. Extensions compare character by character, with case.
class FileBrowserNames {
 public:
  // The name, followed by "." and the filter's first extension unless it already ends in a dot and
  // one of the filter's extensions; a filter without extensions leaves it alone.
  [[nodiscard]] static std::string AddExtensionIfNeeded(const std::string& name, const ExtensionFilter& filter);
  // The name after a change to `filter` in save mode: its extension, from the last dot on,
  // replaced by the filter's first one. Empty names and filters without extensions leave it alone.
  [[nodiscard]] static std::string ChangeExtension(const std::string& name, const ExtensionFilter& filter);
  // Whether a typed name names a file inside the folder: not empty, "." or "..", without a path
  // separator or a control character.
  [[nodiscard]] static bool IsValidFileName(const std::string& name);
  // Whether a file's extension (with its dot) ends with one of the filter's extensions.
  [[nodiscard]] static bool IsExtensionAllowed(const std::string& extension, const ExtensionFilter& filter);
};

}  // namespace melodeck
