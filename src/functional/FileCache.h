#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/FileSystem.h"
#include "functional/FileCacheFolder.h"
#include "functional/FileCacheRegistry.h"

namespace melodeck::Functional {

// Whether a file cache also keeps the objects it has read or written in memory.
enum class MemoryCache { Off, On };

// A persistent cache of objects keyed by string id: one file of bytes per object in
// "App Caches/<name>", and a JSON registry ("cache-registry.json") mapping ids to file names.
// Every Add writes at once; nothing is written when the cache is dropped.
template <class T>
class FileCache {
 public:
  using Bytes = std::vector<uint8_t>;
  using ToBytes = std::function<Bytes(const T&)>;
  using FromBytes = std::function<T(const Bytes&)>;
  using Registry = FileCacheRegistry;

  // Loads the folder's registry; when it is missing or unreadable, empties the folder and
  // starts a fresh registry on disk. Refuses (std::invalid_argument) a folder name that would
  // leave "App Caches".
  [[nodiscard]] static FileCache LoadOrCreateCache(const std::string& cacheFolderName, ToBytes convertToBytes,
                                                   FromBytes convertFromBytes, MemoryCache keepMemoryCache) {
    FileCache cache(cacheFolderName, std::move(convertToBytes), std::move(convertFromBytes), keepMemoryCache);
    if (!cache.folder_.LoadRegistry(cache.registry_)) {
      cache.folder_.CreateEmpty();
      cache.registry_ = Registry{};
      cache.folder_.SaveRegistry(cache.registry_);
    }
    return cache;
  }

  // The object, or the default value of T when the id has no entry. A mapped file that cannot
  // be read raises the file layer's error.
  [[nodiscard]] T Get(const std::string& id) {
    if (memoryCache_) {
      auto hit = memoryCache_->find(id);
      if (hit != memoryCache_->end()) return hit->second;
    }
    auto mapped = registry_.FileMapping.find(id);
    if (mapped == registry_.FileMapping.end()) return T{};
    T obj = convertFromBytes_(engine::FileSystem::ReadAllBytes(folder_.FilePath(mapped->second)));
    if (memoryCache_) (*memoryCache_)[id] = obj;
    return obj;
  }

  // Stores the object in memory and on disk; a new id is entered in the registry first.
  void Add(const std::string& id, const T& obj) {
    if (memoryCache_) (*memoryCache_)[id] = obj;
    auto mapped = registry_.FileMapping.find(id);
    if (mapped == registry_.FileMapping.end()) {
      mapped = registry_.FileMapping.emplace(id, FileCacheFolder::GenerateFileNameFromId(id, registry_)).first;
      folder_.SaveRegistry(registry_);
    }
    engine::FileSystem::CreateDirectories(folder_.Directory());
    engine::FileSystem::WriteAllBytesAtomic(folder_.FilePath(mapped->second), convertToBytes_(obj));
  }

  // Forgets the object in memory, deletes its file and drops its registry entry.
  void Delete(const std::string& id) {
    if (memoryCache_) memoryCache_->erase(id);
    auto mapped = registry_.FileMapping.find(id);
    if (mapped == registry_.FileMapping.end()) return;
    std::error_code ignored;
    std::filesystem::remove(folder_.FilePath(mapped->second), ignored);
    registry_.FileMapping.erase(mapped);
    folder_.SaveRegistry(registry_);
  }

  [[nodiscard]] const std::string& basePath() const { return folder_.basePath(); }
  [[nodiscard]] const Registry& registry() const { return registry_; }

 private:
  FileCache(const std::string& cacheFolderName, ToBytes convertToBytes, FromBytes convertFromBytes,
            MemoryCache keepMemoryCache)
      : folder_(cacheFolderName), convertToBytes_(std::move(convertToBytes)), convertFromBytes_(std::move(convertFromBytes)) {
    if (keepMemoryCache == MemoryCache::On) memoryCache_.emplace();
  }

  FileCacheFolder folder_;
  ToBytes convertToBytes_;
  FromBytes convertFromBytes_;
  Registry registry_;
  std::optional<std::unordered_map<std::string, T>> memoryCache_;
};

}  // namespace melodeck::Functional
