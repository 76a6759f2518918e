/*
 * Decodes little-endian integers, floats, flags and length-prefixed strings from a byte span,
 * moving one shared position forward. Each read checks the bytes left before it touches them, so
 * the position never passes the end. Failures throw, and the position is not wound back.
 */
#include "score/ScoreFileReader.h"

#include <cstring>

#include "score/ScoreFileException.h"

namespace melodeck {

namespace {

// Appends `bytes` to `out`, replacing every ill-formed UTF-8 sequence by U+FFFD.
void AppendSanitizedUtf8(std::span<const uint8_t> in, std::string& out) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  size_t i = 0;
  while (i < in.size()) {
    const uint8_t c = in[i];
    size_t length = 0;
    uint32_t min = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // The minimum is the smallest code point that needs this many bytes. It rejects overlong forms
    // such as C0 80, which decodes to 0.
    if ((c & 0xE0) == 0xC0) length = 2, min = 0x80;
    else if ((c & 0xF0) == 0xE0) length = 3, min = 0x800;
    else if ((c & 0xF8) == 0xF0) length = 4, min = 0x10000;
    // A stray continuation byte or a lead byte of F8 and above leaves the length at 0 and fails
    // here, as does a sequence cut off by the end.
    bool ok = length != 0 && i + length <= in.size();
    uint32_t cp = length ? (c & (0x7F >> length)) : 0;
    for (size_t k = 1; ok && k < length; ++k) {
      if ((in[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (in[i + k] & 0x3F);
    }
    ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok) {
      out.append(reinterpret_cast<const char*>(in.data() + i), length);
      i += length;
    } else {
      out.append(kReplacement);
      // Skip the lead byte and any continuation bytes that belonged to it.
      ++i;
      // Skips at most length - 1 continuation bytes, so a broken sequence gives one replacement:
      // E2 82 41 becomes U+FFFD and "A".
      while (i < in.size() && (in[i] & 0xC0) == 0x80 && length > 1) {
        ++i;
        --length;
      }
    }
  }
}

}  // namespace

// Comparing with the bytes left, rather than adding to the position, cannot overflow for a large
// count.
void ScoreFileReader::Need(size_t count) const {
  if (count > Remaining()) {
    throw ScoreFileException("Unable to read beyond the end of the stream (offset " + std::to_string(position) + ")");
  }
}

uint32_t ScoreFileReader::ReadUInt32() {
  Need(4);
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[position + i]) << (8 * i);
  position += 4;
  return value;
}

int32_t ScoreFileReader::ReadInt() { return static_cast<int32_t>(ReadUInt32()); }

float ScoreFileReader::ReadFloat() {
  const uint32_t raw = ReadUInt32();
  float value;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

bool ScoreFileReader::ReadBool() {
  Need(1);
  return bytes[position++] != 0;
}

std::string ScoreFileReader::ReadString() {
  uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift > 28) throw ScoreFileException("Bad 7-bit encoded string length at offset " + std::to_string(position));
    Need(1);
    const uint8_t b = bytes[position++];
    // The fifth byte lands at bit 28, so just its low three bits may be set. This ends the prefix
    // after five bytes and keeps the length within 0x7FFFFFFF.
    if (shift == 28 && (b & 0xF8) != 0) {
      throw ScoreFileException("Bad 7-bit encoded string length at offset " + std::to_string(position));
    }
    length |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  if (length > 0x7FFFFFFFu) throw ScoreFileException("Negative string length at offset " + std::to_string(position));
  Need(length);
  std::string text;
  AppendSanitizedUtf8(bytes.subspan(position, length), text);
  // Advances by the encoded length, as replacements can make the text longer than its bytes.
  position += length;
  return text;
}

int32_t ScoreFileReader::ReadCount(const char* what, size_t minRecordSize) {
  const size_t at = position;
  const int32_t count = ReadInt();
  if (count < 0) throw ScoreFileException(std::string("Negative ") + what + " count at offset " + std::to_string(at));
  // Multiplied in 64 bits, so a large count cannot wrap around and pass. Three measures of 38
  // bytes need 114, so 100 bytes left are refused.
  if (static_cast<uint64_t>(count) * minRecordSize > Remaining()) {
    throw ScoreFileException(std::string("The ") + what + " count " + std::to_string(count) + " at offset " +
                             std::to_string(at) + " exceeds the rest of the file");
  }
  return count;
}

}  // namespace melodeck
