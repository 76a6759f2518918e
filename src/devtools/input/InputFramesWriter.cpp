/*
 * Appends each value to one growing buffer, in the layout InputFramesReader expects, until
 * TakeBytes moves that buffer out.
 */
#include "devtools/input/InputFramesWriter.h"

#include <cstring>

namespace melodeck {

void InputFramesWriter::WriteUInt32(uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void InputFramesWriter::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

void InputFramesWriter::WriteFloat(float value) {
  uint32_t raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  WriteUInt32(raw);
}

void InputFramesWriter::WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }

void InputFramesWriter::WriteString(std::string_view text) {
  auto length = static_cast<uint64_t>(text.size());
  // Runs at least once, so an empty text still writes a length byte of 0. A length of 300 writes
  // AC (44 plus the continuation bit), then 02.
  do {
    uint8_t group = length & 0x7F;
    length >>= 7;
    if (length != 0) group |= 0x80;
    bytes_.push_back(group);
  } while (length != 0);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace melodeck
