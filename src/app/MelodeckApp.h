#pragma once

#include "app/CommandLine.h"

namespace melodeck {

// Starts the engine with a window, registers the scenes and runs the frame loop.
class MelodeckApp {
 public:
  static int Run(const CommandLine& options);
};

}  // namespace melodeck
