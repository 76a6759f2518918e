/*
 * Reads numbers and byte ranges from a span it does not own, moving a position forward. The reads
 * check the bytes left through Require before they touch the span, so a failed check throws
 * without moving past the end.
 */
#include "io/midi/MidiByteReader.h"

#include "io/midi/MidiFileFormatException.h"

namespace melodeck {

void MidiByteReader::Require(size_t count, const char* field) const {
  if (count > Remaining()) {
    throw MidiFileFormatException(field, FileOffset(),
                                  "needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
  }
}

uint8_t MidiByteReader::ReadByte(const char* field) {
  Require(1, field);
  return bytes_[position_++];
}

uint8_t MidiByteReader::PeekByte(const char* field) const {
  Require(1, field);
  return bytes_[position_];
}

uint16_t MidiByteReader::ReadUInt16(const char* field) {
  Require(2, field);
  const auto value = static_cast<uint16_t>((bytes_[position_] << 8) | bytes_[position_ + 1]);
  position_ += 2;
  return value;
}

uint32_t MidiByteReader::ReadUInt32(const char* field) {
  Require(4, field);
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | bytes_[position_++];
  return value;
}

uint32_t MidiByteReader::ReadVariableLength(const char* field) {
  // Kept from before the loop, so an overlong number is reported at its first byte.
  const int64_t start = FileOffset();
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const uint8_t b = ReadByte(field);
    // Each byte adds seven bits at the low end, and a clear top bit ends the number: 0x81 0x48
    // gives (1 << 7) | 0x48 = 200.
    value = (value << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) return value;
  }
  throw MidiFileFormatException(field, start, "a variable-length number longer than 4 bytes");
}

// The span returned views the reader's own memory, so it is valid only as long as those bytes are.
std::span<const uint8_t> MidiByteReader::ReadBytes(size_t count, const char* field) {
  Require(count, field);
  auto range = bytes_.subspan(position_, count);
  position_ += count;
  return range;
}

MidiByteReader MidiByteReader::ReadSubrange(size_t count, const char* field) {
  // Taken before ReadBytes moves the position, so the new reader reports offsets from the start of
  // the file.
  const int64_t offset = FileOffset();
  return MidiByteReader(ReadBytes(count, field), offset);
}

}  // namespace melodeck
