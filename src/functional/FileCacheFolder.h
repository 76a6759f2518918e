#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "functional/FileCacheRegistry.h"

namespace melodeck::Functional {

// The folder of one file cache under "App Caches" in the persistent data folder, and the
// reading and writing of its registry. Paths are resolved against the data folder at each use.
class FileCacheFolder {
 public:
  static constexpr const char* BaseCachesPath = "App Caches";
  static constexpr const char* RegistryFileName = "cache-registry.json";
  static constexpr int RegistryVersion = 13113;

  // Refuses (std::invalid_argument) a name that is empty, "." or "..", or holds a path separator
  // or a NUL character: every cache stays a direct child of "App Caches".
  explicit FileCacheFolder(const std::string& cacheFolderName);

  // "App Caches/" + the cache's folder name.
  [[nodiscard]] const std::string& basePath() const { return basePath_; }
  [[nodiscard]] std::filesystem::path Directory() const;
  [[nodiscard]] std::filesystem::path FilePath(const std::string& fileName) const;

  // False when the registry file is missing or unreadable (logged).
  bool LoadRegistry(FileCacheRegistry& registry) const;
  // Writes `registry` with the current version; failures are logged and give false.
  bool SaveRegistry(FileCacheRegistry& registry) const;
  // Creates the folder if missing and deletes everything in it.
  void CreateEmpty() const;

  // The decimal text of a 32-bit hash of `id`; when another id already has that name, a free
  // name made from it with a "_" and a number.
  [[nodiscard]] static std::string GenerateFileNameFromId(const std::string& id, const FileCacheRegistry& registry);
  [[nodiscard]] static int32_t HashId(const std::string& id);

 private:
  std::string basePath_;
};

}  // namespace melodeck::Functional
