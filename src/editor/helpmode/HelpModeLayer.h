#pragma once

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;
class CustomGraphicRaycaster;
class HelpModeBlocker;
class HelpModeHitHandler_HelpDialog;

// Help mode's objects on a UI canvas: a blocker over the whole canvas (shown only in help
// mode), its exclusive input context where Escape leaves the mode, the hit handler that opens
// the help browser, and the toggle that switches the mode, which keeps working in help mode.
class HelpModeLayer {
 public:
  static constexpr const char* ObjectName = "Help Mode";

  struct Parts {
    HelpModeBlocker* blocker = nullptr;
    HelpModeHitHandler_HelpDialog* handler = nullptr;
    AwesomeToggle* toggle = nullptr;
  };

  // The blocker goes last under canvasRoot (above the controls); the toggle under toggleParent.
  static Parts Build(engine::RectTransform& canvasRoot, CustomGraphicRaycaster* raycaster, engine::Transform& toggleParent);
};

}  // namespace melodeck
