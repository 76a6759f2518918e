#pragma once

namespace melodeck {

// The per-frame time record of a staff iterator: the scaled frame time, in seconds, handed to
// the iterator before each step.
struct SheetPlayerPipeMultipleStaves {
  float TimeElapsed = 0.0f;
};

}  // namespace melodeck
