#pragma once

#include <string>
#include <string_view>

namespace melodeck {

// The texts of MIDI meta events, whose encoding the file does not say.
class MidiText {
 public:
  // Bytes that are well-formed UTF-8 are taken as UTF-8, any others as Latin-1.
  [[nodiscard]] static std::string ToUtf8(std::string_view bytes);
  // The bytes written for a text: its UTF-8, malformed bytes replaced.
  [[nodiscard]] static std::string FromUtf8(std::string_view utf8);
};

}  // namespace melodeck
