#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "functional/Coroutine.h"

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

  // A typed routine on `component`, running at once (StartRoutine) or not yet started (CreateRoutine).
  template <class T>
  static Functional::Coroutine<T> StartRoutine(engine::Component* component, engine::Routine method) {
    return Functional::Coroutine<T>::Start(component, std::move(method));
  }
  template <class T>
  static Functional::Coroutine<T> CreateRoutine(engine::Component* component, engine::Routine method) {
    return Functional::Coroutine<T>::Create(component, std::move(method));
  }
};

}  // namespace melodeck
