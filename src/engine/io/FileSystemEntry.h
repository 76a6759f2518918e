#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/io/FileAttributes.h"

namespace engine {

// One entry of a folder listing: a file or a folder.
struct FileSystemEntry {
  using Time = std::chrono::system_clock::time_point;

  std::string Name;
  std::filesystem::path FullName;
  // With its dot (".musicxml"); empty without one.
  std::string Extension;
  FileAttributes Attributes = FileAttributes::None;
  // The birth time where the file system keeps one, else the last status change.
  Time CreationTime;
  Time LastWriteTime;
  // Bytes; 0 for folders.
  uint64_t Length = 0;

  [[nodiscard]] bool IsDirectory() const { return HasAll(Attributes, FileAttributes::Directory); }
  [[nodiscard]] bool Has(FileAttributes wanted) const { return HasAll(Attributes, wanted); }
};

}  // namespace engine
