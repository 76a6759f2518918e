#pragma once

namespace melodeck {

// Raised when play pauses.
struct SheetPlayerPauseEvent {};

}  // namespace melodeck
