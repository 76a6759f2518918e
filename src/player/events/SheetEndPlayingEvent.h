#pragma once

namespace melodeck {

// Raised after the stop when a run reached the end of its range without looping.
struct SheetEndPlayingEvent {};

}  // namespace melodeck
