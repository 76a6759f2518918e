#pragma once

#include <string>

namespace melodeck {

class IntExtensions {
 public:
  // "1st", "2nd", "3rd", "4th", "11th", "21st"; zero and negative numbers as plain text.
  [[nodiscard]] static std::string ToOrdinalString(int num);
};

}  // namespace melodeck
