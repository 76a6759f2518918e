#pragma once

#include <cstdint>

namespace melodeck {

// A tied note being written: where it began and how long it has sounded so far.
struct TiedMidiNote {
  // Ticks.
  int64_t StartTime = 0;
  // Quarter notes.
  float Duration = 0.0f;
};

}  // namespace melodeck
