#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace melodeck {

// Big-endian writing into a growing byte list.
class MidiByteWriter {
 public:
  static constexpr uint32_t MaxVariableLength = 0x0FFFFFFF;

  void WriteByte(uint8_t value) { bytes_.push_back(value); }
  void WriteUInt16(uint16_t value);
  void WriteUInt32(uint32_t value);
  // Throws MidiValueException naming the field when the value needs more than four bytes.
  void WriteVariableLength(int64_t value, const char* field);
  void WriteBytes(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  // A chunk: four type letters, the content's length and the content.
  void WriteChunk(const char (&type)[5], std::span<const uint8_t> content);

  [[nodiscard]] const std::vector<uint8_t>& Bytes() const { return bytes_; }
  [[nodiscard]] std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace melodeck
