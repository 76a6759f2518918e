/*
 * Passes a component's requests on to its object, to Lifecycle and to the engine's routine runner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Component::Component() = default;
Component::Component(const Component& other)
    : Object(other), receivesUpdates_(other.receivesUpdates_), enabled_(other.enabled_) {}
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }

void Component::set_enabled(bool value) {
  // Setting the same value again must not repeat the enable or disable step.
  if (enabled_ == value) return;
  enabled_ = value;
  if (value) Lifecycle::Enable(*this);
  else Lifecycle::Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Instance().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // Stopping does nothing when no engine runs, so teardown code may call it; StartRoutine throws
  // in that case.
  if (Engine* e = Engine::Current()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

}  // namespace engine
