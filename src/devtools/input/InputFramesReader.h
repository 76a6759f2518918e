#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace melodeck {

// Bounds-checked decoder of recorded-input records over bytes in memory. A read past the end, a
// count whose entries cannot fit in the bytes left, or a text length of more than five 7-bit
// groups throws InputFramesFileException naming the field; nothing is allocated from a count or
// length before it was checked.
class InputFramesReader {
 public:
  explicit InputFramesReader(std::span<const uint8_t> data) : bytes_(data) {}

  [[nodiscard]] int32_t ReadInt32(const char* field);
  [[nodiscard]] float ReadFloat(const char* field);
  [[nodiscard]] bool ReadBool(const char* field);
  [[nodiscard]] std::string ReadString(const char* field);
  // A count of entries of at least `minEntrySize` bytes each; 0 for a count of 0 or less.
  [[nodiscard]] int32_t ReadCount(const char* field, size_t minEntrySize);

  [[nodiscard]] size_t Remaining() const { return bytes_.size() - position_; }

 private:
  void Need(size_t count, const char* field) const;
  [[nodiscard]] uint32_t ReadUInt32(const char* field);

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace melodeck
