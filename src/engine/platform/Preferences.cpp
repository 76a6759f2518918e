/*
 * Keeps key-value preferences in memory as a JSON object and mirrors them to a file. Every access
 * goes through Loaded, which reads the file on first use and again if the data folder's path
 * changes. Setters and deletions change that object and then write it out whole.
 */
#include "engine/platform/Preferences.h"

#include <charconv>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

struct PrefsState {
  std::filesystem::path loadedFrom;
  Json values = Json::object();
};

// The preferences of the current data folder, read on first use there.
PrefsState& Loaded() {
  static PrefsState s;
  auto path = Preferences::file();
  if (s.loadedFrom == path) return s;
  // Set before reading, so a missing or broken file is not read again on each access, and Write
  // knows its target.
  s.loadedFrom = path;
  s.values = Json::object();
  if (!FileSystem::Exists(path)) return s;
  try {
    Json j = JsonText::ParseFile(path);
    if (j.is_object()) {
      s.values = std::move(j);
    } else {
      Debug::LogWarning("Preferences file is not a JSON object; starting empty: " + path.string());
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Cannot read the preferences; starting empty: ") + e.what());
  }
  return s;
}

void Write() {
  auto& s = Loaded();
  try {
    FileSystem::CreateDirectories(s.loadedFrom.parent_path());
    FileSystem::WriteAllTextAtomic(s.loadedFrom, JsonText::Indented(s.values));
  } catch (const std::exception& e) {
    // A failed save is logged and not thrown; the new values stay in memory for this run.
    Debug::LogError(std::string("Cannot save the preferences: ") + e.what());
  }
}

template <class T>
void Set(const std::string& key, T value) {
  Loaded().values[key] = value;
  Write();
}

}  // namespace

std::filesystem::path Preferences::file() { return Paths::persistentDataPath() / "preferences.json"; }

int Preferences::GetInt(const std::string& key, int defaultValue) {
  const auto& v = Loaded().values;
  auto it = v.find(key);
  // A value of another type counts as missing. A stored 1.5 gives the default here, whereas
  // GetFloat also accepts stored integers.
  return it != v.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

float Preferences::GetFloat(const std::string& key, float defaultValue) {
  const auto& v = Loaded().values;
  auto it = v.find(key);
  return it != v.end() && it->is_number() ? it->get<float>() : defaultValue;
}

void Preferences::SetFloat(const std::string& key, float value) {
  // Stored as the float's shortest text reads back, not as its widened double.
  std::string text = JsonText::FormatFloat(value);
  // Starts as the plain widened value, which from_chars leaves untouched if parsing fails. For
  // 0.1f, widening alone would store about 0.100000001490116, while parsing the text "0.1" gives
  // the double nearest 0.1.
  double wide = value;
  std::from_chars(text.data(), text.data() + text.size(), wide);
  Set(key, wide);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  const auto& v = Loaded().values;
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  // Removing an absent key leaves the file alone.
  if (Loaded().values.erase(key) > 0) Write();
}

void Preferences::DeleteAll() {
  Loaded().values = Json::object();
  Write();
}

void Preferences::Save() { Write(); }

}  // namespace engine
