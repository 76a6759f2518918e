#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileLayer.h"
#include "engine/io/PendingFile.h"

namespace engine {

// File operations with the app's guarantees: writes are atomic (a temporary file in the same
// folder, flushed, then renamed over the target), and recursive deletes stay inside a root. Every
// write goes through FileLayer::Current(). A target that is a symbolic link is written at the file
// it names, and a replaced file keeps its permission bits. Failures throw IOException naming the
// path.
class FileSystem {
 public:
  [[nodiscard]] static std::string ReadAllText(const std::filesystem::path& path);
  [[nodiscard]] static std::vector<uint8_t> ReadAllBytes(const std::filesystem::path& path);
  // A failed write leaves the old file as it was. Leftover temporaries of earlier, interrupted
  // writes of the same file are removed.
  static void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);
  static void WriteAllBytesAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
  static void WriteAtomic(const std::filesystem::path& path, const void* data, size_t size);
  // The same from a producer that hands the bytes out piece by piece through `write`, so the file
  // need not be held in memory whole; an exception from the producer leaves the old file too.
  using ByteWriter = std::function<void(std::string_view)>;
  static void WriteAtomic(const std::filesystem::path& path, const std::function<void(const ByteWriter& write)>& produce);
  // Replaces `files` (names inside it) of the existing `folder` and keeps its other entries: a copy
  // with the new files is built beside it and swapped with it in one step. Where the file system
  // cannot swap, two renames under a record that the next write or CompleteFolderReplacements
  // finishes. A failure, or a kill at any point, leaves the old folder or the new one, whole.
  static void ReplaceFolderAtomic(const std::filesystem::path& folder, const std::vector<PendingFile>& files);
  // Finishes the replacements of folders in `parent` that a kill interrupted.
  static void CompleteFolderReplacements(const std::filesystem::path& parent);
  // Makes `folder`, which must not exist, holding `files` (names inside it): the folder is built
  // under a temporary name beside it and then moved into place, so a failure leaves nothing.
  static void CreateFolderAtomic(const std::filesystem::path& folder, const std::vector<PendingFile>& files);
  // Moves a file or folder; with NoReplace an existing target makes it fail.
  static void Move(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode);

  [[nodiscard]] static bool Exists(const std::filesystem::path& path);
  [[nodiscard]] static bool IsDirectory(const std::filesystem::path& path);
  static void CreateDirectories(const std::filesystem::path& path);
  // Deletes `path` and everything below it; refuses (IOException) unless it lies strictly inside `root`.
  static void DeleteRecursive(const std::filesystem::path& path, const std::filesystem::path& root);
  // Deletes the contents of `path`, keeping the folder; the same root rule applies.
  static void EmptyDirectory(const std::filesystem::path& path, const std::filesystem::path& root);
  // True when `path`, with "." and ".." resolved, lies strictly inside `root`.
  [[nodiscard]] static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root);
  // Whether a file or folder name is one of the temporaries the atomic writes make.
  [[nodiscard]] static bool IsTemporaryName(std::string_view name);
};

}  // namespace engine
