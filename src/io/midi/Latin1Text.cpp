/*
 * Converts between UTF-8 and Latin-1 by way of code points, since Latin-1 byte values equal the
 * first 256 code points.
 */
#include "io/midi/Latin1Text.h"

#include "engine/text/Utf8.h"

namespace melodeck {

std::string Latin1Text::FromUtf8(std::string_view utf8) {
  std::string bytes;
  bool inRun = false;
  for (char32_t c : engine::DecodeUtf8(utf8)) {
    if (c <= 0xFF) {
      bytes += static_cast<char>(c);
      inRun = false;
    } else if (!inRun) {
      bytes += '?';
      inRun = true;
    }
  }
  return bytes;
}

std::string Latin1Text::ToUtf8(std::string_view latin1) {
  std::u32string text;
  text.reserve(latin1.size());
  // The unsigned step keeps bytes from 0x80 up from sign-extending into huge code points.
  for (char c : latin1) text.push_back(static_cast<unsigned char>(c));
  return engine::EncodeUtf8(text);
}

}  // namespace melodeck
