#pragma once

namespace melodeck {

// Whether the user works with touch or mouse, from the last input seen.
enum class InputMode {
  Touch = 0,
  Mouse = 1,
};

}  // namespace melodeck
