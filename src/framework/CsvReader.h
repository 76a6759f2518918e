#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melodeck {

// The CSV dialect of the translation sheets: lines end at line feeds (a carriage return before one
// stays in the line); a field that begins with a double quote may hold commas and line ends (a line
// end inside it reads as CR LF) and "" for a quote; text after its closing quote up to the next comma
// is appended. An empty line is a row without fields.
class CsvReader {
 public:
  [[nodiscard]] static std::vector<std::vector<std::string>> Parse(std::string_view text);
};

}  // namespace melodeck
