#pragma once

namespace melodeck {

// How a cursor move shows the cursor object. Flags.
enum class CursorOptions : int {
  None = 0,
  DontMove = 1,
  ForceVisible = 2,
};

[[nodiscard]] constexpr CursorOptions operator|(CursorOptions a, CursorOptions b) {
  return static_cast<CursorOptions>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasFlag(CursorOptions options, CursorOptions flag) {
  return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

}  // namespace melodeck
