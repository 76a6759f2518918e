/*
 * Ties one path to the engine's file functions and takes the path apart for its name and
 * extension. Each write goes to an atomic engine call, while reads load the whole file into
 * memory.
 */
#include "io/common/FileSystemPathWrapper.h"

#include <sstream>

#include "engine/io/FileSystem.h"

namespace melodeck {

void FileSystemPathWrapper::WriteAllBytes(const std::vector<uint8_t>& bytes) const {
  engine::FileSystem::WriteAllBytesAtomic(Path, bytes);
}

void FileSystemPathWrapper::WriteAtomic(const std::function<void(const engine::FileSystem::ByteWriter& write)>& produce) const {
  engine::FileSystem::WriteAtomic(Path, produce);
}

void FileSystemPathWrapper::WriteAllText(std::string_view text) const {
  engine::FileSystem::WriteAllTextAtomic(Path, text);
}

std::string FileSystemPathWrapper::ReadAllText() const { return engine::FileSystem::ReadAllText(Path); }

// The view points into Path, so it must not outlive a change of Path. Cutting at the last slash
// first keeps a dot in a folder name, as in "a.b/Song", out of the dot searches.
std::string_view FileSystemPathWrapper::FileName() const {
  std::string_view path(Path);
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string FileSystemPathWrapper::GetFileNameWithoutExtension() const {
  const std::string_view name = FileName();
  const size_t dot = name.find_last_of('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string FileSystemPathWrapper::GetExtension() const {
  const std::string_view name = FileName();
  const size_t dot = name.find_last_of('.');
  // A dot in last place has no extension after it, so "Song." gives an empty text rather than ".".
  if (dot == std::string_view::npos || dot + 1 == name.size()) return {};
  return std::string(name.substr(dot));
}

// The stream owns its copy of the bytes, so the file is no longer needed once this returns.
std::unique_ptr<std::istream> FileSystemPathWrapper::OpenRead() const {
  return std::make_unique<std::istringstream>(engine::FileSystem::ReadAllText(Path), std::ios::binary);
}

FileWriteStream FileSystemPathWrapper::OpenWrite() const { return FileWriteStream(Path); }

}  // namespace melodeck
