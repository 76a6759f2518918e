#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// Every file and folder below a folder with the bytes of each file, to compare a folder with what
// it held before and to put it back.
class FolderSnapshot {
 public:
  explicit FolderSnapshot(std::filesystem::path root);
  // Makes the folder hold exactly what it held when the snapshot was taken.
  void Restore() const;
  // The differences from the folder as it is now, one line each; empty when it is unchanged.
  [[nodiscard]] std::string DifferencesFromNow() const;

 private:
  std::filesystem::path root_;
  // Relative path to bytes; folders map to a marker.
  std::map<std::string, std::string> entries_;
};

}  // namespace testing_support
