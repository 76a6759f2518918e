#pragma once

namespace melodeck {

// Switches of the event bus, set by the start-up before the first scene.
struct EventsConfiguration {
  // Read by nothing: adding a listener twice registers it twice.
  static inline bool ErrorOnAddingDuplicateListenersInEditor = true;
  // Removing a listener of an event class without listeners logs an error.
  static inline bool ErrorOnRemovingNonExistentListener = true;
};

}  // namespace melodeck
