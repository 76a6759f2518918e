#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Small key-value preferences kept as a JSON file in the data folder. Every change is written
// at once, atomically; an unreadable file is reported and treated as empty.
class Preferences {
 public:
  [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  [[nodiscard]] static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the file (changes already are; kept for callers that save explicitly).
  static void Save();
  [[nodiscard]] static std::filesystem::path file();
};

}  // namespace engine
