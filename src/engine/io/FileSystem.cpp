#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/io/IOException.h"
#include "engine/io/TemporaryFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
  throw IOException(what + " '" + path.string() + "': " + std::strerror(err));
}

// Writes a new file whole and flushed from the pieces a producer hands out; on failure (the
// producer's included) removes what it made and throws.
void WriteNewFile(const fs::path& path, const std::function<void(const FileSystem::ByteWriter&)>& produce) {
  FileLayer& layer = FileLayer::Current();
  const int fd = layer.Create(path);
  if (fd < 0) Fail("Cannot create", path, errno);
  auto fail = [&](const char* what, int err) {
    layer.Close(fd);
    layer.Remove(path);
    Fail(what, path, err);
  };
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

void WriteNewFile(const fs::path& path, std::string_view bytes) {
  WriteNewFile(path, [bytes](const FileSystem::ByteWriter& write) { write(bytes); });
}

// A claimed temporary name that is released, and its file removed unless kept, when it goes.
class Temporary {
 public:
  Temporary(const fs::path& target, TemporaryFiles::Kind kind) : path_(TemporaryFiles::Claim(target, kind)) {}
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

void PrepareFolderOf(const fs::path& target) {
  if (target.has_parent_path()) FileSystem::CreateDirectories(target.parent_path());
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
  WriteNewFile(backup, FileSystem::ReadAllText(path));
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
  PrepareFolderOf(path);
  Temporary temporary(path, TemporaryFiles::Kind::File);
  WriteNewFile(temporary.path(), std::string_view(static_cast<const char*>(data), size));
  if (FileLayer::Current().Rename(temporary.path(), path, RenameMode::Replace) != 0) Fail("Cannot replace", path, errno);
  temporary.Keep();
}

void FileSystem::WriteAtomic(const fs::path& path, const std::function<void(const ByteWriter& write)>& produce) {
  PrepareFolderOf(path);
  Temporary temporary(path, TemporaryFiles::Kind::File);
  WriteNewFile(temporary.path(), produce);
  if (FileLayer::Current().Rename(temporary.path(), path, RenameMode::Replace) != 0) Fail("Cannot replace", path, errno);
  temporary.Keep();
}

void FileSystem::WriteAllTextAtomic(const fs::path& path, std::string_view text) {
  WriteAtomic(path, text.data(), text.size());
}

void FileSystem::WriteAllBytesAtomic(const fs::path& path, const std::vector<uint8_t>& bytes) {
  WriteAtomic(path, bytes.data(), bytes.size());
}

void FileSystem::ReplaceAllAtomic(const std::vector<PendingFile>& files) {
  FileLayer& layer = FileLayer::Current();
  std::vector<std::unique_ptr<Temporary>> contents, backups;
  for (const auto& file : files) {
    PrepareFolderOf(file.path);
    contents.push_back(std::make_unique<Temporary>(file.path, TemporaryFiles::Kind::File));
    WriteNewFile(contents.back()->path(), file.bytes);
  }
  for (const auto& file : files) {
    backups.push_back(nullptr);
    if (!Exists(file.path)) continue;
    backups.back() = std::make_unique<Temporary>(file.path, TemporaryFiles::Kind::File);
    KeepOldFile(file.path, backups.back()->path());
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (layer.Rename(contents[i]->path(), files[i].path, RenameMode::Replace) == 0) {
      contents[i]->Keep();
      continue;
    }
    const int err = errno;
    // Put back what was replaced already; a file that was not there before goes again. A backup
    // that cannot be put back stays beside its file rather than being lost.
    for (size_t done = 0; done < i; ++done) {
      if (backups[done]) {
        layer.Rename(backups[done]->path(), files[done].path, RenameMode::Replace);
        backups[done]->Keep();
      } else {
        layer.Remove(files[done].path);
      }
    }
    Fail("Cannot replace", files[i].path, err);
  }
}

void FileSystem::CreateFolderAtomic(const fs::path& folder, const std::vector<PendingFile>& files) {
  PrepareFolderOf(folder);
  if (Exists(folder)) Fail("Cannot create folder", folder, EEXIST);
  Temporary staging(folder, TemporaryFiles::Kind::Folder);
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
