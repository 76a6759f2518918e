#pragma once

#include "editor/helpmode/HelpModeEventType.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace melodeck {

// One entry of help mode's allow list: a control that keeps receiving some pointer events
// through the blocker, and whether a tap on it also opens its help.
struct HelpMode_AllowThroughBlocker {
  engine::Ref<engine::GameObject> AllowedTarget;
  HelpModeEventType AllowedEventTypes = HelpModeEventType::None;
  bool TriggerHelpModeEvent = true;
};

}  // namespace melodeck
