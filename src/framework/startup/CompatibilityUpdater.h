#pragma once

#include "engine/core/Routine.h"

namespace melodeck {

// One one-off upgrade step, run once after an update of the app.
class CompatibilityUpdater {
 public:
  virtual ~CompatibilityUpdater() = default;
  [[nodiscard]] virtual engine::Routine ExecuteUpdate(int lastRunVersion) = 0;
};

}  // namespace melodeck
