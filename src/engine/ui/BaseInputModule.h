#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;
class PointerEventData;

// Base of the input modules: a component beside the event system that turns input into UI
// events. Replace the module by adding another and disabling (or removing) the old one.
class BaseInputModule : public Component {
 public:
  BaseInputModule() { receivesUpdates_ = false; }

  // The frame's processing while this module is the active one.
  virtual void Process() = 0;
  // Called every frame for every module before the active one is chosen.
  virtual void UpdateModule() {}
  [[nodiscard]] virtual bool IsModuleSupported() const { return true; }
  [[nodiscard]] virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  [[nodiscard]] virtual bool IsPointerOverGameObject(int pointerId) const { return false; }

  [[nodiscard]] EventSystem* eventSystem() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  [[nodiscard]] static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
  [[nodiscard]] static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
  [[nodiscard]] static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
  // Sends exit to the objects the pointer left and enter to the ones it entered, stopping at
  // the common parent, so that moving between a parent and its child sends nothing to the parent.
  void HandlePointerExitAndEnter(PointerEventData& currentPointerData, GameObject* newEnterTarget);
  AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
  BaseEventData& GetBaseEventData();

  std::vector<RaycastResult> raycastResultCache_;

 private:
  std::unique_ptr<AxisEventData> axisEventData_;
  std::unique_ptr<BaseEventData> baseEventData_;
};

}  // namespace engine
