#pragma once

#include <filesystem>
#include <sstream>

namespace melodeck {

// A stream for writing a whole file that replaces the target only on Commit, atomically;
// dropped without a commit (after a failed write, say), it leaves the target as it was.
class FileWriteStream {
 public:
  explicit FileWriteStream(std::filesystem::path path) : path_(std::move(path)) {}
  FileWriteStream(FileWriteStream&&) = default;
  FileWriteStream& operator=(FileWriteStream&&) = default;

  [[nodiscard]] std::ostream& Stream() { return buffer_; }
  // Writes what the stream holds over the target; throws engine::IOException when the stream
  // failed or the file cannot be written. Later writes are not kept.
  void Commit();
  [[nodiscard]] bool IsCommitted() const { return committed_; }

 private:
  std::filesystem::path path_;
  std::ostringstream buffer_;
  bool committed_ = false;
};

}  // namespace melodeck
