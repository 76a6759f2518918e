#pragma once

namespace melodeck {

// Raised when play stops, also when a run reaches its end.
struct SheetPlayerStopEvent {};

}  // namespace melodeck
