#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace engine {

enum class RenameMode { Replace, NoReplace };

// The primitive steps every write of the file layer goes through, and the opening of folders for
// listing. FileSystem uses the installed layer, else the real one; tests install a fake that fails
// chosen steps. Each step answers as the system call does: -1 (or null) with errno set on failure.
class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // Creates a new file for writing (it must not exist) and returns its descriptor.
  virtual int Create(const std::filesystem::path& path);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  // Flushes the file's data to the device.
  virtual int Flush(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode);
  // Swaps two existing entries of one file system in one step (both stay). Fails with EINVAL,
  // ENOSYS or EOPNOTSUPP where the file system cannot.
  virtual int Exchange(const std::filesystem::path& first, const std::filesystem::path& second);
  // A second name for an existing file.
  virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual int MakeDirectory(const std::filesystem::path& path);
  // Removes a file or an empty folder. Clean-up only: a failure leaves a leftover, never damage.
  virtual int Remove(const std::filesystem::path& path);
  // Opens a folder for reading its entries; null with errno set on failure.
  virtual DIR* OpenDirectory(const std::filesystem::path& path);

  // The installed layer, else the real one.
  [[nodiscard]] static FileLayer& Current();
  // Installs layer (nullptr for the real one) and returns the one it replaces.
  static FileLayer* Install(FileLayer* layer);
};

}  // namespace engine
