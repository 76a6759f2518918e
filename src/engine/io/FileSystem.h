#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File operations with the app's guarantees: writes are atomic (a temporary file in the same
// folder, flushed, then renamed over the target), and recursive deletes stay inside a root.
class FileSystem {
 public:
  [[nodiscard]] static std::string ReadAllText(const std::filesystem::path& path);
  [[nodiscard]] static std::vector<uint8_t> ReadAllBytes(const std::filesystem::path& path);
  static void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);
  static void WriteAllBytesAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
  static void WriteAtomic(const std::filesystem::path& path, const void* data, size_t size);

  [[nodiscard]] static bool Exists(const std::filesystem::path& path);
  [[nodiscard]] static bool IsDirectory(const std::filesystem::path& path);
  static void CreateDirectories(const std::filesystem::path& path);
  // Deletes `path` and everything below it; refuses (IOException) unless it lies strictly inside `root`.
  static void DeleteRecursive(const std::filesystem::path& path, const std::filesystem::path& root);
  // Deletes the contents of `path`, keeping the folder; the same root rule applies.
  static void EmptyDirectory(const std::filesystem::path& path, const std::filesystem::path& root);
  // True when `path`, with "." and ".." resolved, lies strictly inside `root`.
  [[nodiscard]] static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root);
};

}  // namespace engine
