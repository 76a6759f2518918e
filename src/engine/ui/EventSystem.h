#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseEventData;
class BaseInputModule;
class PointerEventData;

// Routes input to the UI: once per frame (the engine's input-module step) the current event
// system lets its active input module process pointers and navigation. It holds the selected
// object, the drag threshold, and raycasts through every enabled raycaster.
class EventSystem : public Component {
 public:
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<EventSystem>(*this); }

  // The event system in charge: the most recently enabled one still enabled.
  [[nodiscard]] static EventSystem* current();
  static void set_current(EventSystem* system);

  bool sendNavigationEvents = true;
  // How far (in pixels) a press must move before it becomes a drag.
  int pixelDragThreshold = 10;
  Ref<GameObject> firstSelectedGameObject;

  [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.get(); }
  [[nodiscard]] bool alreadySelecting() const { return selecting_; }
  // Deselects the old object and selects `selected` (null clears the selection).
  void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer = nullptr);
  [[nodiscard]] bool isFocused() const;

  [[nodiscard]] BaseInputModule* currentInputModule() const { return currentModule_.get(); }
  // Rescans the input modules on this object.
  void UpdateModules();

  // Every hit under the pointer of `eventData`, best first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
  // Whether the pointer (-1: the mouse; else a finger id) is over a UI object.
  [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;

  // The frame's step: pick the module to use and let it process.
  void Process();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ChangeEventModule(BaseInputModule* module);

  std::vector<Ref<BaseInputModule>> modules_;
  Ref<BaseInputModule> currentModule_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  int hookId_ = 0;
};

}  // namespace engine
