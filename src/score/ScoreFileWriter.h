#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace melodeck {

// Little-endian record encoder of the score file: 32-bit integers and floats, one-byte booleans,
// strings as a 7-bit encoded byte count followed by their UTF-8 bytes.
class ScoreFileWriter {
 public:
  void WriteInt(int32_t value);
  void WriteFloat(float value);
  void WriteBool(bool value);
  void WriteString(std::string_view utf8);

  [[nodiscard]] const std::vector<uint8_t>& Bytes() const { return bytes; }

 private:
  void WriteUInt32(uint32_t value);

  std::vector<uint8_t> bytes;
};

}  // namespace melodeck
