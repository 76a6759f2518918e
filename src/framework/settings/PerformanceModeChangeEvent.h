#pragma once

#include "framework/settings/PerformanceMode.h"

namespace melodeck {

// The performance mode changed.
struct PerformanceModeChangeEvent {
  PerformanceMode Mode = PerformanceMode::Normal;
};

}  // namespace melodeck
