#pragma once

#include <filesystem>
#include <optional>

namespace melodeck {

// "Internal/last_version.json" in the data folder: the program version that last ran to the end
// of the start-up, as indented JSON {"Value": 13113}.
class LastRunVersionFile {
 public:
  LastRunVersionFile() = delete;

  static constexpr const char* INTERNAL_FOLDER = "Internal";
  static constexpr const char* FILE_NAME = "last_version.json";

  [[nodiscard]] static std::filesystem::path Path();
  // The stored version; none when the file is missing, empty or not a JSON object whose "Value"
  // is a whole number (logged as a warning).
  [[nodiscard]] static std::optional<int> Read();
  // Stores `version`, creating "Internal" when missing; throws the file layer's IOException.
  static void Write(int version);
};

}  // namespace melodeck
