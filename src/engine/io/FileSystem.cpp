#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/io/IOException.h"
#include "engine/io/TemporaryFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
  throw IOException(what + " '" + path.string() + "': " + std::strerror(err));
}

// The permission bits a file that replaces `path` keeps; none when no file is there.
std::optional<mode_t> PermissionsOf(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info.st_mode & 07777;
}

// Where a write to `path` goes: a symbolic link is followed to the file it names, so the link
// stays and that file is replaced.
fs::path Resolved(const fs::path& path) {
  fs::path current = path;
  for (int depth = 0;; ++depth) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    if (depth == 40) Fail("Cannot follow the links of", path, ELOOP);
    std::error_code error;
    const fs::path link = fs::read_symlink(current, error);
    if (error) Fail("Cannot follow the link", current, error.value());
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
}

// Writes a new file whole and flushed from the pieces a producer hands out, with the given
// permission bits (else those a new file gets); on failure (the producer's included) removes what
// it made and throws.
void WriteNewFile(const fs::path& path, const std::function<void(const FileSystem::ByteWriter&)>& produce,
                  std::optional<mode_t> permissions = std::nullopt) {
  FileLayer& layer = FileLayer::Current();
  const int fd = layer.Create(path);
  if (fd < 0) Fail("Cannot create", path, errno);
  auto fail = [&](const char* what, int err) {
    layer.Close(fd);
    layer.Remove(path);
    Fail(what, path, err);
  };
  if (permissions && ::fchmod(fd, *permissions) != 0) fail("Cannot set the permissions of", errno);
  const auto write = [&](std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
      const ssize_t n = layer.Write(fd, data, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("Cannot write", errno);
      }
      if (n == 0) fail("Cannot write", EIO);
      data += n;
      left -= static_cast<size_t>(n);
    }
  };
  try {
    produce(write);
  } catch (const IOException&) {
    throw;
  } catch (...) {
    layer.Close(fd);
    layer.Remove(path);
    throw;
  }
  if (layer.Flush(fd) != 0) fail("Cannot flush", errno);
  if (layer.Close(fd) != 0) {
    const int err = errno;
    layer.Remove(path);
    Fail("Cannot close", path, err);
  }
}

void WriteNewFile(const fs::path& path, std::string_view bytes, std::optional<mode_t> permissions = std::nullopt) {
  WriteNewFile(path, [bytes](const FileSystem::ByteWriter& write) { write(bytes); }, permissions);
}

// A claimed temporary name that is released, and its file removed unless kept, when it goes.
class Temporary {
 public:
  explicit Temporary(const fs::path& target) : path_(TemporaryFiles::Claim(target)) {}
  ~Temporary() {
    if (!kept_) TemporaryFiles::RemoveTree(path_);
    TemporaryFiles::Release(path_);
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  [[nodiscard]] const fs::path& path() const { return path_; }
  // After the temporary was moved into place there is nothing left to remove.
  void Keep() { kept_ = true; }

 private:
  fs::path path_;
  bool kept_ = false;
};

void CompleteReplacement(const fs::path& folder);

// A replacement of the target that a kill interrupted is completed first: its record names
// temporaries that the clean-up of leftovers would otherwise take.
void PrepareFolderOf(const fs::path& target) {
  if (target.has_parent_path()) FileSystem::CreateDirectories(target.parent_path());
  CompleteReplacement(target);
  TemporaryFiles::RemoveLeftovers(target);
}

// A second name for the file at path holding its present bytes: a hard link, or a copy where the
// file system has none.
void KeepOldFile(const fs::path& path, const fs::path& backup) {
  if (FileLayer::Current().Link(path, backup) == 0) return;
  const int err = errno;
  if (err != EPERM && err != EXDEV && err != EMLINK && err != ENOTSUP && err != EOPNOTSUPP) {
    Fail("Cannot keep the old", path, err);
  }
  WriteNewFile(backup, FileSystem::ReadAllText(path), PermissionsOf(path));
}

// Puts a copy of the entry `from` at `to`: files as second names (or copies), links as links,
// folders with what they hold.
void CopyEntry(const fs::path& from, const fs::path& to) {
  struct stat info {};
  if (::lstat(from.c_str(), &info) != 0) Fail("Cannot read", from, errno);
  if (S_ISREG(info.st_mode)) {
    KeepOldFile(from, to);
  } else if (S_ISLNK(info.st_mode)) {
    std::error_code error;
    const fs::path link = fs::read_symlink(from, error);
    if (error) Fail("Cannot read the link", from, error.value());
    if (::symlink(link.c_str(), to.c_str()) != 0) Fail("Cannot make the link", to, errno);
  } else if (S_ISDIR(info.st_mode)) {
    if (FileLayer::Current().MakeDirectory(to) != 0) Fail("Cannot create folder", to, errno);
    if (::chmod(to.c_str(), info.st_mode & 07777) != 0) Fail("Cannot set the permissions of", to, errno);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(from, error)) CopyEntry(entry.path(), to / entry.path().filename());
    if (error) Fail("Cannot read the folder", from, error.value());
  }
  // Sockets, pipes and devices belong to whoever made them, not to the folder's contents.
}

// The record of a folder replacement made without a swap: the folder's name, then the names of
// the new contents and of the old beside it, a line each.
constexpr std::string_view RECORD_MARK = "~replace";

fs::path RecordOf(const fs::path& folder) {
  return folder.parent_path() /
         (std::string(TemporaryFiles::PREFIX) + TemporaryFiles::KeptName(folder.filename().string()) + std::string(RECORD_MARK));
}

bool IsRecordName(std::string_view name) {
  return name.size() > TemporaryFiles::PREFIX.size() + RECORD_MARK.size() && name.substr(0, TemporaryFiles::PREFIX.size()) == TemporaryFiles::PREFIX &&
         name.substr(name.size() - RECORD_MARK.size()) == RECORD_MARK;
}

bool IsThere(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Finishes a replacement of `folder` that a kill interrupted: the new contents were whole before
// the record was written, so they are moved in; then the old contents go. A record that names
// anything but temporaries is left alone.
void CompleteReplacement(const fs::path& folder) {
  const fs::path record = RecordOf(folder);
  if (!IsThere(record)) return;
  std::vector<std::string> lines;
  try {
    std::istringstream text(FileSystem::ReadAllText(record));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
  } catch (const IOException&) {
    return;
  }
  if (lines.size() != 3 || lines[0] != folder.filename().string()) return;
  for (size_t i = 1; i < 3; ++i) {
    if (!TemporaryFiles::IsTemporaryName(lines[i]) || lines[i].find('/') != std::string::npos) return;
  }
  FileLayer& layer = FileLayer::Current();
  const fs::path staged = folder.parent_path() / lines[1], old = folder.parent_path() / lines[2];
  if (IsThere(staged)) {
    if (IsThere(folder) && layer.Rename(folder, old, RenameMode::NoReplace) != 0) return;
    if (layer.Rename(staged, folder, RenameMode::NoReplace) != 0) return;
  } else if (!IsThere(folder)) {
    if (!IsThere(old) || layer.Rename(old, folder, RenameMode::NoReplace) != 0) return;
  }
  TemporaryFiles::RemoveTree(old);
  layer.Remove(record);
}

}  // namespace

std::string FileSystem::ReadAllText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("Cannot open", path, errno);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) Fail("Cannot read", path, errno);
  return ss.str();
}

std::vector<uint8_t> FileSystem::ReadAllBytes(const fs::path& path) {
  // Straight into one buffer sized from the file; one spare byte finds the end without growing.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open", path, errno);
  struct stat info {};
  const size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  std::vector<uint8_t> bytes(expected + 1);
  size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      Fail("Cannot read", path, err);
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(filled);
  return bytes;
}

void FileSystem::WriteAtomic(const fs::path& path, const void* data, size_t size) {
  const std::string_view bytes(static_cast<const char*>(data), size);
  WriteAtomic(path, [bytes](const ByteWriter& write) { write(bytes); });
}

void FileSystem::WriteAtomic(const fs::path& path, const std::function<void(const ByteWriter& write)>& produce) {
  const fs::path target = Resolved(path);
  PrepareFolderOf(target);
  Temporary temporary(target);
  WriteNewFile(temporary.path(), produce, PermissionsOf(target));
  if (FileLayer::Current().Rename(temporary.path(), target, RenameMode::Replace) != 0) Fail("Cannot replace", target, errno);
  temporary.Keep();
}

void FileSystem::WriteAllTextAtomic(const fs::path& path, std::string_view text) {
  WriteAtomic(path, text.data(), text.size());
}

void FileSystem::WriteAllBytesAtomic(const fs::path& path, const std::vector<uint8_t>& bytes) {
  WriteAtomic(path, bytes.data(), bytes.size());
}

void FileSystem::ReplaceFolderAtomic(const fs::path& folderPath, const std::vector<PendingFile>& files) {
  const fs::path folder = Resolved(folderPath);
  PrepareFolderOf(folder);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) Fail("Cannot replace the folder", folder, errno);
  if (!S_ISDIR(info.st_mode)) Fail("Cannot replace the folder", folder, ENOTDIR);
  FileLayer& layer = FileLayer::Current();
  Temporary staging(folder);
  if (layer.MakeDirectory(staging.path()) != 0) Fail("Cannot create folder", staging.path(), errno);
  if (::chmod(staging.path().c_str(), info.st_mode & 07777) != 0) Fail("Cannot set the permissions of", staging.path(), errno);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const fs::path name = entry.path().filename();
    const bool replaced = std::any_of(files.begin(), files.end(), [&](const PendingFile& file) { return file.path == name; });
    if (!replaced) CopyEntry(entry.path(), staging.path() / name);
  }
  if (error) Fail("Cannot read the folder", folder, error.value());
  for (const auto& file : files) WriteNewFile(staging.path() / file.path, file.bytes, PermissionsOf(folder / file.path));
  // The staging folder then holds the old contents, which its clean-up removes.
  if (layer.Exchange(staging.path(), folder) == 0) return;
  const int err = errno;
  if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP && err != ENOTSUP) Fail("Cannot replace the folder", folder, err);
  // Without a swap the folder is missing between two renames: the record lets the next write or
  // listing finish what a kill interrupts there.
  Temporary old(folder);
  const fs::path record = RecordOf(folder);
  WriteAllTextAtomic(record, folder.filename().string() + "\n" + staging.path().filename().string() + "\n" +
                                 old.path().filename().string() + "\n");
  if (layer.Rename(folder, old.path(), RenameMode::NoReplace) != 0) {
    const int renameError = errno;
    layer.Remove(record);
    Fail("Cannot replace the folder", folder, renameError);
  }
  if (layer.Rename(staging.path(), folder, RenameMode::NoReplace) != 0) {
    const int renameError = errno;
    if (layer.Rename(old.path(), folder, RenameMode::NoReplace) == 0) {
      old.Keep();
      layer.Remove(record);
    } else {
      // Both stay, with the record that moves them into place later.
      old.Keep();
      staging.Keep();
    }
    Fail("Cannot replace the folder", folder, renameError);
  }
  staging.Keep();
  // The old contents go first: a kill before the record goes leaves a record that only removes.
  TemporaryFiles::RemoveTree(old.path());
  layer.Remove(record);
}

void FileSystem::CompleteFolderReplacements(const fs::path& parent) {
  std::error_code error;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(parent, error)) {
    if (!IsRecordName(entry.path().filename().string())) continue;
    try {
      std::istringstream text(ReadAllText(entry.path()));
      std::string name;
      if (std::getline(text, name) && !name.empty() && name.find('/') == std::string::npos) folders.push_back(parent / name);
    } catch (const IOException&) {
      // A record that cannot be read is left for a later try.
    }
  }
  for (const auto& folder : folders) CompleteReplacement(folder);
}

void FileSystem::CreateFolderAtomic(const fs::path& folder, const std::vector<PendingFile>& files) {
  PrepareFolderOf(folder);
  if (Exists(folder)) Fail("Cannot create folder", folder, EEXIST);
  Temporary staging(folder);
  if (FileLayer::Current().MakeDirectory(staging.path()) != 0) Fail("Cannot create folder", staging.path(), errno);
  for (const auto& file : files) WriteNewFile(staging.path() / file.path, file.bytes);
  if (FileLayer::Current().Rename(staging.path(), folder, RenameMode::NoReplace) != 0) {
    Fail("Cannot create folder", folder, errno);
  }
  staging.Keep();
}

void FileSystem::Move(const fs::path& from, const fs::path& to, RenameMode mode) {
  if (FileLayer::Current().Rename(from, to, mode) != 0) {
    const int err = errno;
    throw IOException("Cannot move '" + from.string() + "' to '" + to.string() + "': " + std::strerror(err));
  }
}

bool FileSystem::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool FileSystem::IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void FileSystem::CreateDirectories(const fs::path& path) {
  if (path.empty() || IsDirectory(path)) return;
  const fs::path parent = path.parent_path();
  if (!parent.empty() && parent != path) CreateDirectories(parent);
  if (FileLayer::Current().MakeDirectory(path) != 0 && !(errno == EEXIST && IsDirectory(path))) {
    Fail("Cannot create folder", path, errno);
  }
}

bool FileSystem::IsInside(const fs::path& path, const fs::path& root) {
  fs::path p = fs::weakly_canonical(fs::absolute(path)).lexically_normal();
  fs::path r = fs::weakly_canonical(fs::absolute(root)).lexically_normal();
  auto rel = p.lexically_relative(r);
  if (rel.empty() || rel == ".") return false;
  return *rel.begin() != "..";
}

void FileSystem::DeleteRecursive(const fs::path& path, const fs::path& root) {
  if (!IsInside(path, root)) throw IOException("Refusing to delete '" + path.string() + "' outside '" + root.string() + "'");
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) throw IOException("Cannot delete '" + path.string() + "': " + ec.message());
}

void FileSystem::EmptyDirectory(const fs::path& path, const fs::path& root) {
  if (!IsInside(path, root)) throw IOException("Refusing to empty '" + path.string() + "' outside '" + root.string() + "'");
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return;
  for (const auto& entry : fs::directory_iterator(path, ec)) {
    fs::remove_all(entry.path(), ec);
    if (ec) throw IOException("Cannot delete '" + entry.path().string() + "': " + ec.message());
  }
}

bool FileSystem::IsTemporaryName(std::string_view name) { return TemporaryFiles::IsTemporaryName(name); }

}  // namespace engine
