/*
 * Answers an event's questions through the pointers it holds: the event system gives the input
 * module and the selection, and the raycast results give the cameras. Every lookup is made at call
 * time and returns null when its source is missing.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

BaseInputModule* BaseEventData::currentInputModule() const { return eventSystem_ ? eventSystem_->currentInputModule() : nullptr; }

GameObject* BaseEventData::selectedObject() const { return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr; }

void BaseEventData::set_selectedObject(GameObject* object) {
  if (eventSystem_ != nullptr) eventSystem_->SetSelectedGameObject(object, this);
}

void PointerEventData::set_pointerPress(GameObject* object) {
  // Setting the same object again changes nothing: presses on A, B and B leave A in lastPress_.
  if (pointerPress_.get() == object) return;
  lastPress_ = pointerPress_;
  pointerPress_ = object;
}

const Camera* PointerEventData::enterEventCamera() const {
  return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

const Camera* PointerEventData::pressEventCamera() const {
  return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

}  // namespace engine
