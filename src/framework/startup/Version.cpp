/*
 * Splits a version number packed as major * 10000 + minor * 100 + patch and formats it for
 * display.
 */
#include "framework/startup/Version.h"

#include <fmt/format.h>

namespace melodeck {

std::string Version::AsString() { return "v" + GetVersionAsString(AsInt); }

std::string Version::GetVersionAsString(int version) {
  int major = version / 10000;
  // For 13113 this is 131 - 100 = 31.
  int minor = version / 100 - major * 100;
  int patch = version % 100;
  return fmt::format("{0}.{1:02}.{2:02}", major, minor, patch);
}

}  // namespace melodeck
