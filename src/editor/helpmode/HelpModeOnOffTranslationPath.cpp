/*
 * Picks a toggle's help topic by its state at the moment of asking, preferring an AwesomeToggle
 * over a plain Toggle on the same object.
 */
#include "editor/helpmode/HelpModeOnOffTranslationPath.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

void HelpModeOnOffTranslationPath::Awake() {
  awesomeToggle_ = gameObject().GetComponent<AwesomeToggle>();
  if (awesomeToggle_) return;
  toggle_ = gameObject().GetComponent<engine::Toggle>();
  if (!toggle_) engine::Debug::LogError("Found no toggle components in object " + gameObject().name(), this);
}

// With neither toggle found in Awake, the state counts as off and the off topic is returned.
std::string HelpModeOnOffTranslationPath::GetTranslationPath() const {
  bool isOn = false;
  if (awesomeToggle_) isOn = awesomeToggle_->isOn();
  else if (toggle_) isOn = toggle_->isOn();
  return isOn ? OnTranslationPath : OffTranslationPath;
}

}  // namespace melodeck
