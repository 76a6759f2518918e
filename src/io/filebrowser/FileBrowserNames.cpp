/*
 * Stateless string rules that touch no disk: two put the filter's first extension on a typed name,
 * two decide whether a typed name or a listed file's extension is accepted.
 */
#include "io/filebrowser/FileBrowserNames.h"

#include <algorithm>

namespace melodeck {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Each extension is tried before the first is added: with {"xml", "mxl"}, "song" becomes
// "song.xml" while "song.mxl" stays.
std::string FileBrowserNames::AddExtensionIfNeeded(const std::string& name, const ExtensionFilter& filter) {
  if (filter.Extensions.empty()) return name;
  for (const std::string& extension : filter.Extensions) {
    if (EndsWith(name, "." + extension)) return name;
  }
  return name + "." + filter.Extensions.front();
}

std::string FileBrowserNames::ChangeExtension(const std::string& name, const ExtensionFilter& filter) {
  if (filter.Extensions.empty() || name.empty()) return name;
  std::string extension = filter.Extensions.front();
  if (extension.empty() || extension.front() != '.') extension = "." + extension;
  if (EndsWith(name, extension)) return name;
  // Just the last dot counts: for "mxl", "song.v2.xml" becomes "song.v2.mxl", and "song" becomes
  // "song.mxl".
  const size_t dot = name.find_last_of('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

bool FileBrowserNames::IsValidFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Without the cast, bytes above 127, as in UTF-8 letters, would be negative where char is signed
  // and be refused as control characters.
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || static_cast<unsigned char>(c) < 32; });
}

bool FileBrowserNames::IsExtensionAllowed(const std::string& extension, const ExtensionFilter& filter) {
  if (filter.Extensions.empty()) return true;
  return std::any_of(filter.Extensions.begin(), filter.Extensions.end(),
                     [&extension](const std::string& allowed) { return EndsWith(extension, allowed); });
}

}  // namespace melodeck
