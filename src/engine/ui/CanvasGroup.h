#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class GameObject;

// Alpha, interactivity and raycast blocking for a whole subtree of UI objects.
class CanvasGroup : public Clonable<CanvasGroup>, public ICanvasRaycastFilter {
 public:
  CanvasGroup() { receivesUpdates_ = false; }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the groups above this one from having an effect.
  bool ignoreParentGroups = false;

  [[nodiscard]] bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts; }

  // False when an enabled group on `object` or above it is not interactable.
  [[nodiscard]] static bool GroupsAllowInteraction(const GameObject& object);
};

}  // namespace engine
