#pragma once

#include <string>
#include <string_view>

namespace melodeck {

// The one-byte-per-character text of MIDI meta events.
class Latin1Text {
 public:
  // Latin-1 bytes, each run of characters outside U+0000..U+00FF written as one "?".
  [[nodiscard]] static std::string FromUtf8(std::string_view utf8);
  [[nodiscard]] static std::string ToUtf8(std::string_view latin1);
};

}  // namespace melodeck
