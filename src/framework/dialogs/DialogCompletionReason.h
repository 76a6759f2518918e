#pragma once

namespace melodeck {

// How a dialog ended.
enum class DialogCompletionReason {
  None = 0,
  Confirm = 1,
  Cancel = 2,
};

}  // namespace melodeck
