#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/io/IOException.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err = errno) {
  throw IOException(what + " '" + path.string() + "': " + std::strerror(err));
}

void WriteFully(int fd, const char* data, size_t size, const fs::path& tmp) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      Fail("Cannot write", tmp, err);
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

std::string FileSystem::ReadAllText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("Cannot open", path);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) Fail("Cannot read", path);
  return ss.str();
}

std::vector<uint8_t> FileSystem::ReadAllBytes(const fs::path& path) {
  std::string text = ReadAllText(path);
  return {text.begin(), text.end()};
}

void FileSystem::WriteAtomic(const fs::path& path, const void* data, size_t size) {
  static std::atomic<unsigned> counter{0};
  fs::path dir = path.parent_path();
  if (!dir.empty()) {
    std::error_code ec;
    fs::create_directories(dir, ec);
  }
  fs::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("Cannot create", tmp);
  WriteFully(fd, static_cast<const char*>(data), size, tmp);
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    Fail("Cannot flush", tmp, err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    Fail("Cannot close", tmp, err);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    Fail("Cannot replace", path, err);
  }
}

void FileSystem::WriteAllTextAtomic(const fs::path& path, std::string_view text) {
  WriteAtomic(path, text.data(), text.size());
}

void FileSystem::WriteAllBytesAtomic(const fs::path& path, const std::vector<uint8_t>& bytes) {
  WriteAtomic(path, bytes.data(), bytes.size());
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
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec && !fs::is_directory(path)) throw IOException("Cannot create folder '" + path.string() + "': " + ec.message());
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

}  // namespace engine
