/*
 * Binds Escape to switching help mode's toggle off, so the key takes the same route as a tap on
 * the toggle.
 */
#include "editor/helpmode/HelpModeExitKey.h"

#include "framework/input/IInputContext.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

void HelpModeExitKey::Register(IInputContext& context) {
  engine::Ref<HelpModeExitKey> self(this);
  context.AddKeyListener(engine::KeyCode::Escape, KeyState::Down, KeyCallback::Owned(
                                                                      [self](engine::KeyCode, KeyState) {
                                                                        // The listener can outlive the component or the
                                                                        // toggle, so both are checked; false is returned
                                                                        // when there was nothing to switch.
                                                                        if (!self || !self->helpModeToggle) return false;
                                                                        self->helpModeToggle->set_isOn(false);
                                                                        return true;
                                                                      },
                                                                      this));
}

}  // namespace melodeck
