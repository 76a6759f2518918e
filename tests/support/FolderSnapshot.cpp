/*
 * Reads a folder tree into a map from relative path to content, then uses that map to rebuild the
 * tree or to tell how it has changed. The constructor fills the map once, and a comparison gathers
 * the present state through the same Read, so both sides are keyed alike.
 */
#include "support/FolderSnapshot.h"

#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Stands in the map where a file would have its bytes.
const char* const kFolder = "\x01(folder)";

std::map<std::string, std::string> Read(const fs::path& root) {
  std::map<std::string, std::string> entries;
  // A missing root gives an empty map, so it compares equal to an empty folder.
  if (!fs::exists(root)) return entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      entries[relative] = kFolder;
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    entries[relative] = bytes.str();
  }
  return entries;
}

}  // namespace

FolderSnapshot::FolderSnapshot(fs::path root) : root_(std::move(root)), entries_(Read(root_)) {}

void FolderSnapshot::Restore() const {
  // Clearing first drops whatever was added since the snapshot.
  fs::remove_all(root_);
  fs::create_directories(root_);
  for (const auto& [relative, bytes] : entries_) {
    const fs::path path = root_ / relative;
    if (bytes == kFolder) {
      fs::create_directories(path);
      continue;
    }
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
}

std::string FolderSnapshot::DifferencesFromNow() const {
  const auto now = Read(root_);
  std::string differences;
  for (const auto& [relative, bytes] : entries_) {
    auto it = now.find(relative);
    if (it == now.end()) differences += "missing: " + relative + "\n";
    else if (it->second != bytes) differences += "changed: " + relative + "\n";
  }
  // The first pass walks the old paths only, so new ones need this second pass.
  for (const auto& [relative, bytes] : now) {
    if (!entries_.count(relative)) differences += "added: " + relative + "\n";
  }
  return differences;
}

}  // namespace testing_support
