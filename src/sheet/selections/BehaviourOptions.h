#pragma once

namespace melodeck {

// How a cursor move treats the pivot and the last range. Flags.
enum class BehaviourOptions : int {
  None = 0,
  KeepPivot = 1,
  KeepRange = 2,
  KeepPivotAndRange = 3,
};

[[nodiscard]] constexpr BehaviourOptions operator|(BehaviourOptions a, BehaviourOptions b) {
  return static_cast<BehaviourOptions>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasFlag(BehaviourOptions options, BehaviourOptions flag) {
  return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

}  // namespace melodeck
