/*
 * Converts between UTF-8 bytes and code points, and checks or repairs byte strings. Decoding reads
 * the lead byte for a length and falls back to one replacement character per byte when the
 * sequence breaks. Validation and repair share one helper that measures the sequence at an index,
 * so repaired text passes validation.
 */
#include "engine/text/Utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text, std::vector<int>* byteOffsets) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = 0xFFFD;
    if (len == 1) {
      c = b;
    } else if (len > 1 && i + static_cast<size_t>(len) <= text.size()) {
      // Keeps the payload bits of the lead byte: for length 3 the mask is 0x0F, so E2 82 AC starts
      // from 2 and ends as 0x20AC.
      c = b & (0x7F >> len);
      bool ok = true;
      for (int k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((cb & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        c = (c << 6) | (cb & 0x3F);
      }
      if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = 0xFFFD;
        // Advancing by one byte lets a character that follows the broken lead byte still be
        // decoded.
        len = 1;
      }
    } else {
      len = 1;
    }
    // Offsets are appended to what the vector already holds; one-, three- and one-byte characters
    // in a row add 0, 1 and 4.
    if (byteOffsets != nullptr) byteOffsets->push_back(static_cast<int>(i));
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

namespace {

// The length of the well-formed sequence at text[i], or 0.
size_t ValidSequenceAt(std::string_view text, size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return 1;
  size_t length = 0;
  char32_t c = 0;
  char32_t lowest = 0;
  // C0 and C1 are left out because they could only begin overlong forms of values below 0x80.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, c = b & 0x1F, lowest = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, c = b & 0x0F, lowest = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, c = b & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto cb = static_cast<unsigned char>(text[i + k]);
    if ((cb & 0xC0) != 0x80) return 0;
    c = (c << 6) | (cb & 0x3F);
  }
  // A value below `lowest` would fit a shorter form: E0 80 80 gives 0, under 0x800, and is
  // rejected.
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = ValidSequenceAt(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string RepairUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    const size_t length = ValidSequenceAt(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so E2 82 followed by 'A' becomes two replacement characters and
      // then 'A'.
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Six bits go in each trailing byte: 0x20AC splits into 2, 0x02 and 0x2C, giving E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace engine
