#include "score/ScoreFileWriter.h"

#include <cstring>

namespace melodeck {

void ScoreFileWriter::WriteUInt32(uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ScoreFileWriter::WriteInt(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

void ScoreFileWriter::WriteFloat(float value) {
  uint32_t raw;
  std::memcpy(&raw, &value, sizeof raw);
  WriteUInt32(raw);
}

void ScoreFileWriter::WriteBool(bool value) { bytes.push_back(value ? 1 : 0); }

void ScoreFileWriter::WriteString(std::string_view utf8) {
  auto length = static_cast<uint32_t>(utf8.size());
  while (length >= 0x80) {
    bytes.push_back(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  bytes.push_back(static_cast<uint8_t>(length));
  bytes.insert(bytes.end(), utf8.begin(), utf8.end());
}

}  // namespace melodeck
