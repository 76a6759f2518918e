#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/io/FileSystemEntry.h"

namespace engine {

// Reads folders through FileLayer::OpenDirectory. A folder that may not be read throws
// AccessDeniedException; other failures throw IOException.
class DirectoryListing {
 public:
  // Every entry but "." and "..", in the order the file system gives them. Entries that vanish
  // while the folder is read, or that cannot be resolved (a loop of links), are left out.
  [[nodiscard]] static std::vector<FileSystemEntry> List(const std::filesystem::path& folder);
  // The same into `entries`, which keeps what was read before a failure.
  static void List(const std::filesystem::path& folder, std::vector<FileSystemEntry>& entries);
  // Opens the folder and reads its first entry, to find out whether it can be read.
  static void Probe(const std::filesystem::path& folder);
  // The entry at `path` (symbolic links followed, a dangling one taken as it is); none when
  // nothing is there.
  [[nodiscard]] static std::optional<FileSystemEntry> Stat(const std::filesystem::path& path);
};

}  // namespace engine
