/*
 * Hands out temporary names beside a target and clears away those that no live write holds. Claim
 * builds a name and records its full path in one process-wide set, and Release takes it out again;
 * neither creates or deletes a file. RemoveLeftovers reads the process id back out of each
 * matching name in the target's folder, and the set then tells whether a name is still claimed
 * here. The set and the random generator share one mutex.
 */
#include "engine/io/TemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "engine/io/FileLayer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr size_t RANDOM_DIGITS = 16;

struct Claims {
  std::mutex mutex;
  std::set<std::string> inUse;
  std::mt19937_64 random{std::random_device{}()};
};

Claims& State() {
  static Claims claims;
  return claims;
}

// The process id of a temporary's tail "PID~HEX" (after the kept name and its "~"), or 0 when it
// is not one.
long ProcessOf(std::string_view tail) {
  const auto mark = tail.find('~');
  // The random part must be exactly 16 characters, and a mark at 0 would leave no process id.
  if (mark == std::string_view::npos || mark == 0 || tail.size() - mark - 1 != RANDOM_DIGITS) return 0;
  long pid = 0;
  auto [end, error] = std::from_chars(tail.data(), tail.data() + mark, pid);
  // from_chars stops at the first non-digit, so "12x~..." yields 12 but ends before the mark and
  // is refused. Zero and negative ids must not pass, because kill takes them as process groups.
  if (error != std::errc() || end != tail.data() + mark || pid <= 0 || pid > INT_MAX) return 0;
  for (char c : tail.substr(mark + 1)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return 0;
  }
  return pid;
}

// The process id of a temporary name made for a target whose kept name is `kept`, or 0.
long ProcessOf(std::string_view name, std::string_view kept) {
  // The extra 1 is the "~" after the kept name; it keeps rest[kept.size()] below in range.
  if (name.size() < TemporaryFiles::PREFIX.size() + kept.size() + 1 || name.substr(0, TemporaryFiles::PREFIX.size()) != TemporaryFiles::PREFIX) {
    return 0;
  }
  const std::string_view rest = name.substr(TemporaryFiles::PREFIX.size());
  if (rest.substr(0, kept.size()) != kept || rest[kept.size()] != '~') return 0;
  return ProcessOf(rest.substr(kept.size() + 1));
}

// Claim may build ".melodeck-tmp-..." where the folder walk yields "./.melodeck-tmp-..."; both
// must give the same key.
std::string Key(const fs::path& path) { return fs::absolute(path).lexically_normal().string(); }

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not be
// signalled.
bool IsRunning(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

std::string TemporaryFiles::KeptName(std::string_view targetName) {
  if (targetName.size() <= KEPT_NAME_BYTES) return std::string(targetName);
  // This is the first byte left out, 213 here: a three-byte character at bytes 212 to 214 moves
  // the cut back to 212.
  size_t end = KEPT_NAME_BYTES;
  // A cut inside a code point would leave a name that is not valid UTF-8.
  while (end > 0 && (static_cast<unsigned char>(targetName[end]) & 0xC0) == 0x80) --end;
  return std::string(targetName.substr(0, end));
}

fs::path TemporaryFiles::Claim(const fs::path& target) {
  auto& claims = State();
  std::lock_guard lock(claims.mutex);
  char digits[RANDOM_DIGITS + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(claims.random()));
  const fs::path temporary = target.parent_path() / (std::string(PREFIX) + KeptName(target.filename().string()) + "~" +
                                                     std::to_string(::getpid()) + "~" + digits);
  claims.inUse.insert(Key(temporary));
  return temporary;
}

void TemporaryFiles::Release(const fs::path& temporary) {
  auto& claims = State();
  std::lock_guard lock(claims.mutex);
  claims.inUse.erase(Key(temporary));
}

bool TemporaryFiles::IsTemporaryName(std::string_view name) {
  if (name.size() <= PREFIX.size() || name.substr(0, PREFIX.size()) != PREFIX) return false;
  // The process id and the random part follow the last but one "~".
  const auto last = name.rfind('~');
  if (last == std::string_view::npos || last <= PREFIX.size()) return false;
  // Searching from the end lets the kept name contain "~" itself.
  const auto mark = name.rfind('~', last - 1);
  if (mark == std::string_view::npos || mark <= PREFIX.size()) return false;
  return ProcessOf(name.substr(mark + 1)) != 0;
}

void TemporaryFiles::RemoveLeftovers(const fs::path& target) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string kept = KeptName(target.filename().string());
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  for (const auto& entry : it) {
    const long pid = ProcessOf(entry.path().filename().string(), kept);
    if (pid == 0) continue;
    // This process's own names go on to the set, since its being alive says nothing about a single
    // write.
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
  // symlink_status does not follow links, so a link to a folder is removed as a link and the
  // folder's contents stay.
  if (fs::is_directory(fs::symlink_status(path, ec))) {
    // The children are listed first, so that nothing is deleted while the iterator is still
    // walking the folder.
    std::vector<fs::path> children;
    for (const auto& entry : fs::directory_iterator(path, ec)) children.push_back(entry.path());
    for (const auto& child : children) RemoveTree(child);
  }
  FileLayer::Current().Remove(path);
}

}  // namespace engine
