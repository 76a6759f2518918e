#include "score/ModelText.h"

#include <fmt/format.h>

namespace melodeck {

std::string ModelText::Float(float value) { return fmt::format("{}", value); }

std::string ModelText::Double(double value) { return fmt::format("{}", value); }

std::string ModelText::Replace(std::string format, int index, const std::string& value) {
  const std::string key = "{" + std::to_string(index) + "}";
  size_t pos = 0;
  while ((pos = format.find(key, pos)) != std::string::npos) {
    format.replace(pos, key.size(), value);
    pos += value.size();
  }
  return format;
}

}  // namespace melodeck
