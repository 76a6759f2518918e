#pragma once

#include <string>

namespace melodeck {

// The program version, stored in every versioned file of the app.
class Version {
 public:
  static constexpr int AsInt = 13113;
  // "v1.31.13".
  [[nodiscard]] static std::string AsString();
  // Major, two-digit minor and two-digit patch: 13113 gives "1.31.13", 10203 gives "1.02.03".
  [[nodiscard]] static std::string GetVersionAsString(int version);
};

}  // namespace melodeck
