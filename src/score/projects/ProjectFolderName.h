#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace melodeck {

// Making project folder names from titles. Lengths are UTF-8 bytes, and cuts fall on code-point
// boundaries.
class ProjectFolderName {
 public:
  static constexpr const char* LONGEST_FILE_NAME = "scoresettings.json";
  static constexpr const char* SHORTENED_NAME_SUFFIX = "-";
  static constexpr int MAX_FILE_NAME_LENGTH = 255;
  static constexpr int MAX_PATH_LENGTH = 259;

  // The translation of "new-score" for an empty title or one of only dots; otherwise the title
  // with each of < > : " / \ | ? *, the codes 0-31 and a leading "." replaced by "_".
  [[nodiscard]] static std::string ToValidFileName(const std::string& name);
  // The Windows rules: a final "." becomes "_", a reserved device name gets a leading "_".
  [[nodiscard]] static std::string ApplyWindowsRules(const std::string& name);
  // The first free candidate under root: the base name, then "base (n)" from 2, each shortened
  // with "-" to fit both limits. Throws the too-long exceptions when the base cannot be shortened
  // enough.
  [[nodiscard]] static std::string FirstFreeName(const std::string& baseName, const std::filesystem::path& root,
                                                 const std::function<bool(const std::string&)>& isTaken);
  // The first `maxBytes` bytes of text, less any partial code point at the end.
  [[nodiscard]] static std::string CutUtf8(const std::string& text, size_t maxBytes);
};

}  // namespace melodeck
