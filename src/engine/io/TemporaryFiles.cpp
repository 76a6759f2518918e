#include "engine/io/TemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/io/FileLayer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Claims {
  std::mutex mutex;
  std::set<std::string> inUse;
  unsigned long next = 0;
};

Claims& State() {
  static Claims claims;
  return claims;
}

const char* Marker(TemporaryFiles::Kind kind) { return kind == TemporaryFiles::Kind::File ? ".tmp-" : ":tmp-"; }

// The process id of a temporary's suffix "PID-N" (after the marker), or 0 when it is not one.
long ProcessOf(std::string_view suffix) {
  const auto dash = suffix.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == suffix.size()) return 0;
  long pid = 0;
  auto [end, error] = std::from_chars(suffix.data(), suffix.data() + dash, pid);
  if (error != std::errc() || end != suffix.data() + dash || pid <= 0) return 0;
  for (char c : suffix.substr(dash + 1)) {
    if (c < '0' || c > '9') return 0;
  }
  return pid;
}

std::string Key(const fs::path& path) { return fs::absolute(path).lexically_normal().string(); }

bool IsRunning(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

fs::path TemporaryFiles::Claim(const fs::path& target, Kind kind) {
  auto& claims = State();
  std::lock_guard lock(claims.mutex);
  fs::path temporary = target;
  temporary += Marker(kind) + std::to_string(::getpid()) + "-" + std::to_string(claims.next++);
  claims.inUse.insert(Key(temporary));
  return temporary;
}

void TemporaryFiles::Release(const fs::path& temporary) {
  auto& claims = State();
  std::lock_guard lock(claims.mutex);
  claims.inUse.erase(Key(temporary));
}

bool TemporaryFiles::IsTemporaryName(std::string_view name) {
  for (const char* marker : {".tmp-", ":tmp-"}) {
    const auto at = name.rfind(marker);
    if (at != std::string_view::npos && at > 0 && ProcessOf(name.substr(at + 5)) != 0) return true;
  }
  return false;
}

void TemporaryFiles::RemoveLeftovers(const fs::path& target) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string name = target.filename().string();
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  for (const auto& entry : it) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.size() <= name.size() + 5 || entryName.compare(0, name.size(), name) != 0) continue;
    const std::string_view marker = std::string_view(entryName).substr(name.size(), 5);
    if (marker != ".tmp-" && marker != ":tmp-") continue;
    const long pid = ProcessOf(std::string_view(entryName).substr(name.size() + 5));
    if (pid == 0) continue;
    if (pid != ::getpid() && IsRunning(pid)) continue;
    {
      auto& claims = State();
      std::lock_guard lock(claims.mutex);
      if (claims.inUse.count(Key(entry.path())) != 0) continue;
    }
    RemoveTree(entry.path());
  }
}

void TemporaryFiles::RemoveTree(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(path, ec))) {
    std::vector<fs::path> children;
    for (const auto& entry : fs::directory_iterator(path, ec)) children.push_back(entry.path());
    for (const auto& child : children) RemoveTree(child);
  }
  FileLayer::Current().Remove(path);
}

}  // namespace engine
