#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace melodeck {

// Bounds-checked decoder of the score file's records over bytes in memory. Every read that would
// pass the end throws ScoreFileException; nothing is allocated beyond the bytes left.
class ScoreFileReader {
 public:
  explicit ScoreFileReader(std::span<const uint8_t> data) : bytes(data) {}

  [[nodiscard]] int32_t ReadInt();
  [[nodiscard]] float ReadFloat();
  [[nodiscard]] bool ReadBool();
  // Invalid UTF-8 sequences become U+FFFD.
  [[nodiscard]] std::string ReadString();
  // A count that is not negative and whose records, each at least minRecordSize bytes, fit in
  // the bytes left.
  [[nodiscard]] int32_t ReadCount(const char* what, size_t minRecordSize);

  [[nodiscard]] size_t Remaining() const { return bytes.size() - position; }
  [[nodiscard]] size_t Position() const { return position; }

 private:
  void Need(size_t count) const;
  [[nodiscard]] uint32_t ReadUInt32();

  std::span<const uint8_t> bytes;
  size_t position = 0;
};

}  // namespace melodeck
