#pragma once

namespace melodeck {

// What a cursor move reports to the sheet's zoom controller. Flags.
enum class SelectionRectOptions : int {
  None = 0,
  ReportNotes = 1,
  ReportMeasures = 2,
  UsedKeyboard = 4,
  Force = 8,
};

[[nodiscard]] constexpr SelectionRectOptions operator|(SelectionRectOptions a, SelectionRectOptions b) {
  return static_cast<SelectionRectOptions>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasFlag(SelectionRectOptions options, SelectionRectOptions flag) {
  return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

}  // namespace melodeck
