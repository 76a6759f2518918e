#pragma once

#include <cstdint>

namespace melodeck {

// The pointer events a control on help mode's allow list may still receive.
enum class HelpModeEventType : int32_t {
  None = 0,
  PointerClick = 1,
  BeginDrag = 2,
  EndDrag = 4,
  Drag = 8,
};

constexpr HelpModeEventType operator|(HelpModeEventType a, HelpModeEventType b) {
  return static_cast<HelpModeEventType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr HelpModeEventType operator&(HelpModeEventType a, HelpModeEventType b) {
  return static_cast<HelpModeEventType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Whether every flag of `flags` is in `set`.
constexpr bool HasAllFlags(HelpModeEventType set, HelpModeEventType flags) { return (set & flags) == flags; }

}  // namespace melodeck
