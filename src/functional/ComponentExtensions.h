#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace melodeck {

class ComponentExtensions {
 public:
  // Stops the routine `handle` refers to on `component` and clears the handle; an empty handle
  // does nothing.
  static void StopAndNullRoutine(engine::Component& component, engine::RoutineHandle& handle) {
    if (!handle.valid()) return;
    component.StopRoutine(handle);
    handle = engine::RoutineHandle();
  }
};

}  // namespace melodeck
