#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace melodeck {

// Big-endian reading of a byte range; every read is checked against the bytes left, and a failure
// names the field and its offset from the start of the file (MidiFileFormatException).
class MidiByteReader {
 public:
  // fileOffset: where bytes[0] lies in the file, for the messages.
  explicit MidiByteReader(std::span<const uint8_t> bytes, int64_t fileOffset = 0)
      : bytes_(bytes), fileOffset_(fileOffset) {}

  [[nodiscard]] size_t Remaining() const { return bytes_.size() - position_; }
  [[nodiscard]] bool AtEnd() const { return position_ == bytes_.size(); }
  [[nodiscard]] int64_t FileOffset() const { return fileOffset_ + static_cast<int64_t>(position_); }

  uint8_t ReadByte(const char* field);
  [[nodiscard]] uint8_t PeekByte(const char* field) const;
  uint16_t ReadUInt16(const char* field);
  uint32_t ReadUInt32(const char* field);
  // A variable-length quantity: at most four bytes of seven bits each.
  uint32_t ReadVariableLength(const char* field);
  std::span<const uint8_t> ReadBytes(size_t count, const char* field);
  // A reader over the next count bytes, which this reader passes over.
  MidiByteReader ReadSubrange(size_t count, const char* field);

 private:
  void Require(size_t count, const char* field) const;

  std::span<const uint8_t> bytes_;
  int64_t fileOffset_;
  size_t position_ = 0;
};

}  // namespace melodeck
