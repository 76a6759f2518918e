#pragma once

#include <string>

namespace melodeck {

// Text forms shared by the model's ToString functions.
class ModelText {
 public:
  // Shortest text that reads back as the same float ("0.5", "1", "0.035714287").
  [[nodiscard]] static std::string Float(float value);
  [[nodiscard]] static std::string Double(double value);
  [[nodiscard]] static std::string Bool(bool value) { return value ? "True" : "False"; }
  // Replaces every "{index}" in format by value.
  [[nodiscard]] static std::string Replace(std::string format, int index, const std::string& value);
};

}  // namespace melodeck
