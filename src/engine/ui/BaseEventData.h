#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class BaseInputModule;
class EventSystem;

// The data every UI event carries: the event system, and whether a handler used the event.
class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}
  virtual ~BaseEventData() = default;

  [[nodiscard]] EventSystem* eventSystem() const { return eventSystem_; }
  [[nodiscard]] BaseInputModule* currentInputModule() const;
  [[nodiscard]] GameObject* selectedObject() const;
  void set_selectedObject(GameObject* object);

  [[nodiscard]] bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

}  // namespace engine
