/*
 * Reads folders and single paths into FileSystemEntry records through POSIX directory calls and
 * Linux statx. List opens the folder, walks it with Next and describes each name with StatEntry,
 * while Probe stops after one read and Stat opens no folder at all. Failures that are reported end
 * in Fail, which picks the exception type from the errno value; List drops entries whose error is
 * not about permission.
 */
#include "engine/io/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "engine/io/AccessDeniedException.h"
#include "engine/io/FileLayer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Takes err by value, so building the message cannot change the code that is tested.
[[noreturn]] void Fail(const char* what, const fs::path& path, int err) {
  const std::string message = std::string(what) + " '" + path.string() + "': " + std::strerror(err);
  if (err == EACCES || err == EPERM) throw AccessDeniedException(message);
  throw IOException(message);
}

FileSystemEntry::Time ToTime(const struct statx_timestamp& t) {
  return FileSystemEntry::Time(std::chrono::duration_cast<FileSystemEntry::Time::duration>(
      std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
}

// Keeps the dot: "a.tar.gz" gives ".gz", ".profile" gives ".profile" and "name." gives nothing.
std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot + 1 == name.size()) return {};
  return name.substr(dot);
}

// The entry at `path`, or none when it is not there; other failures set `error`.
std::optional<FileSystemEntry> StatEntry(const fs::path& path, int& error) {
  error = 0;
  struct statx info {};
  const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
  // Links are followed first, so a link to a folder is listed as a folder.
  if (::statx(AT_FDCWD, path.c_str(), 0, mask, &info) != 0) {
    // A dangling symbolic link is listed as the link itself.
    if (errno != ENOENT || ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, mask, &info) != 0) {
      // A missing path, or one that runs through a non-folder, counts as absent and not as an
      // error.
      if (errno != ENOENT && errno != ENOTDIR) error = errno;
      return std::nullopt;
    }
  }
  FileSystemEntry entry;
  entry.FullName = path;
  entry.Name = path.filename().string();
  entry.Extension = ExtensionOf(entry.Name);
  const mode_t type = info.stx_mode & S_IFMT;
  if (type == S_IFDIR) entry.Attributes = entry.Attributes | FileAttributes::Directory;
  else if (type != S_IFREG) entry.Attributes = entry.Attributes | FileAttributes::System;
  if (!entry.Name.empty() && entry.Name[0] == '.') entry.Attributes = entry.Attributes | FileAttributes::Hidden;
  // Some file systems report no birth time; the time of the last status change then stands in.
  entry.CreationTime = ToTime((info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_ctime);
  entry.LastWriteTime = ToTime(info.stx_mtime);
  entry.Length = type == S_IFREG ? info.stx_size : 0;
  return entry;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

DirHandle Open(const fs::path& folder) {
  DIR* dir = FileLayer::Current().OpenDirectory(folder);
  if (dir == nullptr) Fail("Cannot open the folder", folder, errno);
  return DirHandle(dir);
}

// The next entry other than "." and "..", or null at the end.
dirent* Next(DIR* dir, const fs::path& folder) {
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart, so it
    // is cleared before each call.
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) Fail("Cannot read the folder", folder, errno);
      return nullptr;
    }
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) return entry;
  }
}

}  // namespace

std::vector<FileSystemEntry> DirectoryListing::List(const fs::path& folder) {
  std::vector<FileSystemEntry> entries;
  List(folder, entries);
  return entries;
}

void DirectoryListing::List(const fs::path& folder, std::vector<FileSystemEntry>& entries) {
  // The handle closes the folder even when Fail throws below.
  const DirHandle dir = Open(folder);
  while (const dirent* found = Next(dir.get(), folder)) {
    const fs::path path = folder / found->d_name;
    int error = 0;
    std::optional<FileSystemEntry> entry = StatEntry(path, error);
    // An entry that cannot be resolved (a loop of links, a name too long to follow) is left out;
    // a folder whose entries may not be looked at is denied whole.
    if (error == EACCES || error == EPERM) Fail("Cannot read the entry", path, error);
    if (entry && error == 0) entries.push_back(std::move(*entry));
  }
}

// An empty folder passes too, as Next then returns null without throwing.
void DirectoryListing::Probe(const fs::path& folder) {
  const DirHandle dir = Open(folder);
  (void)Next(dir.get(), folder);
}

std::optional<FileSystemEntry> DirectoryListing::Stat(const fs::path& path) {
  int error = 0;
  std::optional<FileSystemEntry> entry = StatEntry(path, error);
  // Stricter than List: a loop of links throws IOException here.
  if (error != 0) Fail("Cannot read the entry", path, error);
  return entry;
}

}  // namespace engine
