/*
 * Maps a cache's folder name to a directory under the persistent data folder and keeps the
 * id-to-file registry there as JSON. Loading and saving turn exceptions into a logged false, while
 * CreateEmpty lets them through. File names come from a hash of the id, checked against the
 * registry so that two ids do not share a file.
 */
#include "functional/FileCacheFolder.h"

#include <set>
#include <stdexcept>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"

namespace melodeck::Functional {

namespace fs = std::filesystem;

FileCacheFolder::FileCacheFolder(const std::string& cacheFolderName) {
  // The explicit length 3 makes the NUL part of the set; without it the string would end before
  // it.
  const bool bad = cacheFolderName.empty() || cacheFolderName == "." || cacheFolderName == ".." ||
                   cacheFolderName.find_first_of(std::string("/\\\0", 3)) != std::string::npos;
  if (bad) throw std::invalid_argument("Invalid cache folder name: \"" + cacheFolderName + "\"");
  basePath_ = std::string(BaseCachesPath) + "/" + cacheFolderName;
}

fs::path FileCacheFolder::Directory() const { return engine::Paths::persistentDataPath() / basePath_; }

fs::path FileCacheFolder::FilePath(const std::string& fileName) const { return Directory() / fileName; }

bool FileCacheFolder::LoadRegistry(FileCacheRegistry& registry) const {
  const fs::path path = FilePath(RegistryFileName);
  if (!engine::FileSystem::Exists(path)) return false;
  try {
    const engine::Json json = engine::JsonText::ParseFile(path);
    if (!json.is_object()) return false;
    // Filled apart from the caller's registry, so a name that is not a string throws midway and
    // leaves that registry unchanged.
    FileCacheRegistry loaded;
    loaded.Version = json.value("Version", 0);
    if (json.contains("FileMapping") && !json["FileMapping"].is_null()) {
      for (const auto& [id, name] : json["FileMapping"].items()) loaded.FileMapping[id] = name.get<std::string>();
    }
    registry = std::move(loaded);
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return false;
  }
}

bool FileCacheFolder::SaveRegistry(FileCacheRegistry& registry) const {
  try {
    engine::FileSystem::CreateDirectories(Directory());
    registry.Version = RegistryVersion;
    engine::Json json;
    json["Version"] = registry.Version;
    // Set first so that an empty registry is still written with an object here, not without the
    // key.
    json["FileMapping"] = engine::Json::object();
    for (const auto& [id, name] : registry.FileMapping) json["FileMapping"][id] = name;
    engine::FileSystem::WriteAllTextAtomic(FilePath(RegistryFileName), engine::JsonText::Indented(json));
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return false;
  }
}

void FileCacheFolder::CreateEmpty() const {
  engine::FileSystem::CreateDirectories(Directory());
  engine::FileSystem::EmptyDirectory(Directory(), engine::Paths::persistentDataPath() / BaseCachesPath);
}

int32_t FileCacheFolder::HashId(const std::string& id) {
  // 32-bit FNV-1a: stable across runs and platforms.
  uint32_t hash = 2166136261u;
  for (unsigned char c : id) {
    hash ^= c;
    hash *= 16777619u;
  }
  // The cast can make the number negative: 4294967295 becomes -1.
  return static_cast<int32_t>(hash);
}

std::string FileCacheFolder::GenerateFileNameFromId(const std::string& id, const FileCacheRegistry& registry) {
  std::set<std::string> taken;
  for (const auto& [otherId, name] : registry.FileMapping) {
    // The id's own entry does not count as taken, so asking again for a registered id does not
    // collide with itself.
    if (otherId != id) taken.insert(name);
  }
  const std::string base = std::to_string(HashId(id));
  std::string name = base;
  // If "42" and "42_1" are taken, the result is "42_2".
  for (int k = 1; taken.count(name) != 0 || name == RegistryFileName; ++k) name = base + "_" + std::to_string(k);
  return name;
}

}  // namespace melodeck::Functional
