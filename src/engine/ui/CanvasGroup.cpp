/*
 * Decides whether an object may be interacted with by walking up its parents: the first enabled
 * group that isn't interactable says no, and without groups the answer is yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    bool stop = false;
    for (auto* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->interactable) return false;
      // Only marks the end of the walk, so other groups on this same object can still refuse.
      if (group->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine
