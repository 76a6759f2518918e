#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "engine/ui/PointerEventData.h"

namespace melodeck {

// One shared pointer event for sending simulated pointer events to objects (key mappings that
// press buttons use it).
class MouseSimulator {
 public:
  // The shared event, made on first use for the current event system.
  [[nodiscard]] static engine::PointerEventData& PointerEvent();
  [[nodiscard]] static bool IsSimulated(const engine::BaseEventData& eventData);

  static void SimulatePointerEnter(engine::GameObject* target);
  static void SimulatePointerExit(engine::GameObject* target);
  static void SimulatePointerDown(engine::GameObject* target);
  static void SimulatePointerUp(engine::GameObject* target);
  static void SimulateClick(engine::GameObject* target);
  // Click, enter and down at once; after `delay` seconds of the facade clock, up and exit.
  [[nodiscard]] static engine::Routine SimulateClickBeforeDelay(engine::Ref<engine::GameObject> target, float delay);
  // Enter and down at once; after `delay`, up, exit and click.
  [[nodiscard]] static engine::Routine SimulateClickAfterDelay(engine::Ref<engine::GameObject> target, float delay);

 private:
  static inline std::unique_ptr<engine::PointerEventData> pointerEvent_;
};

}  // namespace melodeck
