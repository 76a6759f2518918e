/*
 * Passes each step to its system call and hands back the raw result, leaving errno for the caller
 * to read at once. Most steps are a single call; a no-replace rename may need three. Callers reach
 * the steps through Current(), which looks up the installed layer each time, so a newly installed
 * one takes effect from the next lookup.
 */
#include "engine/io/FileLayer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace engine {

namespace {

// Not owned: whoever installs a layer keeps it alive until another takes its place.
std::atomic<FileLayer*> installed{nullptr};

}  // namespace

int FileLayer::Create(const std::filesystem::path& path) {
  // O_EXCL makes a name already taken, even by a dangling link, fail with EEXIST.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

ssize_t FileLayer::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

int FileLayer::Flush(int fd) { return ::fsync(fd); }

int FileLayer::Close(int fd) { return ::close(fd); }

int FileLayer::Rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode) {
  if (mode == RenameMode::Replace) return ::rename(from.c_str(), to.c_str());
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Other errors, such as EEXIST for a taken target, are final.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // File systems without the no-replace rename: check first, then rename.
  struct stat st {};
  // lstat, so that a dangling link also counts as taken.
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

int FileLayer::Exchange(const std::filesystem::path& first, const std::filesystem::path& second) {
  return ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE);
}

int FileLayer::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::link(from.c_str(), to.c_str());
}

int FileLayer::MakeDirectory(const std::filesystem::path& path) { return ::mkdir(path.c_str(), 0755); }

int FileLayer::Remove(const std::filesystem::path& path) { return ::remove(path.c_str()); }

DIR* FileLayer::OpenDirectory(const std::filesystem::path& path) { return ::opendir(path.c_str()); }

FileLayer& FileLayer::Current() {
  static FileLayer real;
  FileLayer* layer = installed.load();
  return layer != nullptr ? *layer : real;
}

FileLayer* FileLayer::Install(FileLayer* layer) { return installed.exchange(layer); }

}  // namespace engine
