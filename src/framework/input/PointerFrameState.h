#pragma once

#include "framework/input/InputMode.h"
#include "framework/input/PointerPhase.h"

namespace melodeck {

// The per-frame summary of the primary pointer that the pointer input module publishes.
struct PointerFrameState {
  PointerPhase Phase = PointerPhase::None;
  InputMode Mode = InputMode::Touch;
  // The press moved farther than the drag threshold from where it went down, or its long press
  // was cancelled.
  bool HasMoved = false;
};

}  // namespace melodeck
