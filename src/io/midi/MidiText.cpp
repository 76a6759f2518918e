/*
 * Converts meta event text to and from UTF-8; incoming bytes that are not valid UTF-8 are read one
 * character per byte.
 */
#include "io/midi/MidiText.h"

#include "engine/text/Utf8.h"

namespace melodeck {

std::string MidiText::ToUtf8(std::string_view bytes) {
  if (engine::IsValidUtf8(bytes)) return std::string(bytes);
  std::u32string text;
  text.reserve(bytes.size());
  // The cast keeps bytes from 0x80 up at 128 to 255 where char is signed.
  for (char c : bytes) text.push_back(static_cast<unsigned char>(c));
  return engine::EncodeUtf8(text);
}

std::string MidiText::FromUtf8(std::string_view utf8) { return engine::RepairUtf8(utf8); }

}  // namespace melodeck
