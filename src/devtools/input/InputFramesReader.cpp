/*
 * Decodes values one after another from bytes that the caller must keep alive, since only a span
 * of them is held. The position is the sole state that changes: a read checks through Need that
 * its bytes are there, then moves past them. Calls must therefore follow the order in which the
 * fields were written.
 */
#include "devtools/input/InputFramesReader.h"

#include <cstring>

#include "devtools/input/InputFramesFileException.h"

namespace melodeck {

// Compares with the bytes left rather than with position_ + count, a sum that a huge count could
// wrap around.
void InputFramesReader::Need(size_t count, const char* field) const {
  if (count > Remaining()) {
    throw InputFramesFileException("Truncated recorded input: " + std::string(field) + " needs " + std::to_string(count) +
                                   " bytes at offset " + std::to_string(position_) + ", " + std::to_string(Remaining()) +
                                   " left");
  }
}

uint32_t InputFramesReader::ReadUInt32(const char* field) {
  Need(4, field);
  uint32_t value = 0;
  // Lowest byte first: 2C 01 00 00 gives 44 + (1 << 8) = 300.
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 4;
  return value;
}

int32_t InputFramesReader::ReadInt32(const char* field) { return static_cast<int32_t>(ReadUInt32(field)); }

float InputFramesReader::ReadFloat(const char* field) {
  const uint32_t raw = ReadUInt32(field);
  float value = 0;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

bool InputFramesReader::ReadBool(const char* field) {
  Need(1, field);
  return bytes_[position_++] != 0;
}

std::string InputFramesReader::ReadString(const char* field) {
  uint64_t length = 0;
  for (int group = 0;; ++group) {
    if (group == 5) throw InputFramesFileException("Bad recorded input: the length of " + std::string(field) + " takes more than 5 bytes");
    Need(1, field);
    const uint8_t byte = bytes_[position_++];
    // Seven bits a byte, lowest group first, with the top bit set while more follow: AC 02 gives
    // 44 + (2 << 7) = 300. Five groups can fill 35 bits, hence the 64-bit length.
    length |= static_cast<uint64_t>(byte & 0x7F) << (7 * group);
    if ((byte & 0x80) == 0) break;
  }
  Need(length, field);
  std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), static_cast<size_t>(length));
  position_ += static_cast<size_t>(length);
  return text;
}

int32_t InputFramesReader::ReadCount(const char* field, size_t minEntrySize) {
  const int32_t count = ReadInt32(field);
  if (count <= 0) return 0;
  // Multiplied in 64 bits so that a large count does not wrap to a small product. With entries of
  // at least 8 bytes, a count of 10 needs 80 bytes left.
  if (static_cast<uint64_t>(count) * minEntrySize > Remaining()) {
    throw InputFramesFileException("Truncated recorded input: " + std::string(field) + " of " + std::to_string(count) +
                                   " entries does not fit in the " + std::to_string(Remaining()) + " bytes left");
  }
  return count;
}

}  // namespace melodeck
