#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileSystem.h"
#include "io/common/FileWriteStream.h"

namespace melodeck {

// A file path chosen for an import or export, with the file operations its readers and writers use.
// Writes replace the file atomically; failures are engine::IOException.
class FileSystemPathWrapper {
 public:
  std::string Path;

  explicit FileSystemPathWrapper(std::string path) : Path(std::move(path)) {}

  void WriteAllBytes(const std::vector<uint8_t>& bytes) const;
  // Writes what `produce` gives its writer into a temporary beside the file, which replaces the
  // file once `produce` returns; when it throws, the file stays as it was.
  void WriteAtomic(const std::function<void(const engine::FileSystem::ByteWriter& write)>& produce) const;
  void WriteAllText(std::string_view text) const;
  [[nodiscard]] std::string ReadAllText() const;
  [[nodiscard]] const std::string& GetPath() const { return Path; }
  // "Song" for ".../Song.MXL"; the text before the last dot of the file name.
  [[nodiscard]] std::string GetFileNameWithoutExtension() const;
  // ".MXL" for ".../Song.MXL", as written; empty without a dot or when the name ends in one.
  [[nodiscard]] std::string GetExtension() const;
  // The file's bytes, read at once.
  [[nodiscard]] std::unique_ptr<std::istream> OpenRead() const;
  // Nothing reaches the file until the stream's Commit.
  [[nodiscard]] FileWriteStream OpenWrite() const;

 private:
  [[nodiscard]] std::string_view FileName() const;
};

}  // namespace melodeck
