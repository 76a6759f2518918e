/*
 * Appends numbers to the byte list with the highest byte first, and wraps finished content into
 * chunks.
 */
#include "io/midi/MidiByteWriter.h"

#include "io/midi/MidiValueException.h"

namespace melodeck {

void MidiByteWriter::WriteUInt16(uint16_t value) {
  WriteByte(static_cast<uint8_t>(value >> 8));
  WriteByte(static_cast<uint8_t>(value));
}

void MidiByteWriter::WriteUInt32(uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) WriteByte(static_cast<uint8_t>(value >> shift));
}

void MidiByteWriter::WriteVariableLength(int64_t value, const char* field) {
  if (value < 0 || value > MaxVariableLength) throw MidiValueException(field, value);
  const auto v = static_cast<uint32_t>(value);
  bool started = false;
  for (int shift = 21; shift > 0; shift -= 7) {
    const auto group = static_cast<uint8_t>((v >> shift) & 0x7F);
    // Leading zero groups are skipped, but a zero group after a written one must go out to hold
    // its place: 0x4000 gives 0x81 0x80 0x00.
    if (group != 0 || started) {
      WriteByte(group | 0x80);
      started = true;
    }
  }
  // Written even when zero, so the value 0 takes one byte; its clear top bit marks the end.
  WriteByte(static_cast<uint8_t>(v & 0x7F));
}

void MidiByteWriter::WriteChunk(const char (&type)[5], std::span<const uint8_t> content) {
  // Four letters only: the fifth array element is the literal's terminating zero.
  for (int i = 0; i < 4; ++i) WriteByte(static_cast<uint8_t>(type[i]));
  if (content.size() > 0xFFFFFFFFu) throw MidiValueException("chunk length", static_cast<long long>(content.size()));
  WriteUInt32(static_cast<uint32_t>(content.size()));
  WriteBytes(content);
}

}  // namespace melodeck
