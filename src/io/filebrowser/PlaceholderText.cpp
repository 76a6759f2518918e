/*
 * Scans the text once from left to right, copying it byte by byte and putting in a value wherever
 * a numbered place has one.
 */
#include "io/filebrowser/PlaceholderText.h"

namespace melodeck {

std::string PlaceholderText::Format(const std::string& text, const std::vector<std::string>& values) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '{') {
      const size_t close = text.find('}', i + 1);
      // One to three characters may stand between the braces, which keeps stoul within range;
      // "{12}" has close - i = 3.
      if (close != std::string::npos && close > i + 1 && close - i <= 4) {
        const std::string digits = text.substr(i + 1, close - i - 1);
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
          const size_t index = std::stoul(digits);
          if (index < values.size()) {
            result += values[index];
            // Going on behind the brace keeps braces inside an inserted value from being filled in
            // turn.
            i = close + 1;
            continue;
          }
        }
      }
    }
    result += text[i++];
  }
  return result;
}

}  // namespace melodeck
