#pragma once

#include "engine/core/YieldInstruction.h"

namespace melodeck {

// Shared wait objects for routines: yielding one allocates nothing, and one object serves any
// number of routines at once.
class Yielders {
 public:
  // The shared end-of-frame wait.
  [[nodiscard]] static const engine::WaitForEndOfFrame& EndOfFrame();
  // The cached timed wait for exactly this number of seconds; made and kept on the first ask.
  [[nodiscard]] static const engine::WaitForSeconds& WaitForSeconds(float seconds);
};

}  // namespace melodeck
