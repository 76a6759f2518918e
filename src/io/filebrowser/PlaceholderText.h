#pragma once

#include <string>
#include <vector>

namespace melodeck {

// Fills the numbered places "{0}", "{1}", ... of a translated text; other braces stay as written.
class PlaceholderText {
 public:
  [[nodiscard]] static std::string Format(const std::string& text, const std::vector<std::string>& values);
};

}  // namespace melodeck
