#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace melodeck {

// Little-endian encoder of recorded-input records: 32-bit integers and floats, one-byte booleans,
// and texts as a 7-bit-group byte count followed by their UTF-8 bytes.
class InputFramesWriter {
 public:
  void WriteInt32(int32_t value);
  void WriteFloat(float value);
  void WriteBool(bool value);
  void WriteString(std::string_view text);

  [[nodiscard]] const std::vector<uint8_t>& Bytes() const { return bytes_; }
  [[nodiscard]] std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  void WriteUInt32(uint32_t value);

  std::vector<uint8_t> bytes_;
};

}  // namespace melodeck
