/*
 * Keeps one version number in a small JSON file. Read turns missing, blank or malformed content
 * into no value, while Write lets file errors reach the caller.
 */
#include "app/startup/LastRunVersionFile.h"

#include <limits>
#include <stdexcept>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "framework/startup/SerializableGameVersion.h"

namespace melodeck {

std::filesystem::path LastRunVersionFile::Path() { return engine::Paths::persistentDataPath() / INTERNAL_FOLDER / FILE_NAME; }

std::optional<int> LastRunVersionFile::Read() {
  const std::filesystem::path path = Path();
  if (!engine::FileSystem::Exists(path)) return std::nullopt;
  try {
    const std::string text = engine::FileSystem::ReadAllText(path);
    // A blank file counts as no version and is not logged, unlike broken JSON.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    const engine::Json json = engine::JsonText::Parse(text);
    const engine::Json* value = json.is_object() && json.contains("Value") ? &json.at("Value") : nullptr;
    if (value == nullptr || !value->is_number_integer()) throw engine::JsonError("\"Value\" is not a whole number");
    // Read as a wider type first, so that a number such as 3000000000 is rejected by the range
    // check instead of being cut down to an int.
    const auto number = value->get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      throw engine::JsonError("\"Value\" is out of range");
    return static_cast<int>(number);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("The last-run version cannot be read: ") + e.what());
    return std::nullopt;
  }
}

void LastRunVersionFile::Write(int version) {
  const std::filesystem::path path = Path();
  // The folder must exist before the file can be written into it.
  engine::FileSystem::CreateDirectories(path.parent_path());
  engine::Json json;
  to_json(json, SerializableGameVersion{version});
  engine::FileSystem::WriteAllTextAtomic(path, engine::JsonText::Indented(json));
}

}  // namespace melodeck
