#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 to code points; malformed bytes become U+FFFD. `byteOffsets` receives each code
// point's first byte.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text, std::vector<int>* byteOffsets = nullptr);
// Code points to UTF-8.
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);
// Whether text is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
// no surrogates, nothing above U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view text);
// The text with each byte that starts no well-formed sequence replaced by U+FFFD; valid text
// comes back unchanged.
[[nodiscard]] std::string RepairUtf8(std::string_view text);

}  // namespace engine
