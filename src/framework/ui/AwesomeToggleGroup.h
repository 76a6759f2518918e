#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "framework/ui/IToggle.h"

namespace melodeck {

// Keeps at most one of its toggles on; unless switching off is allowed, exactly one.
class AwesomeToggleGroup : public engine::Component {
 public:
  AwesomeToggleGroup() { receivesUpdates_ = false; }

  [[nodiscard]] bool allowSwitchOff() const { return m_AllowSwitchOff; }
  void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }

  void RegisterToggle(IToggle* toggle);
  void UnregisterToggle(IToggle* toggle);
  // Turns every other toggle off, with callbacks. Throws std::invalid_argument for a toggle that
  // is not in the group.
  void NotifyToggleOn(IToggle* toggle);
  [[nodiscard]] bool AnyTogglesOn() const;
  // The toggles that are on, in list order.
  [[nodiscard]] std::vector<IToggle*> ActiveToggles() const;
  // Turns every toggle off, even when switching off is not allowed.
  void SetAllTogglesOff();
  [[nodiscard]] const std::vector<IToggle*>& toggles() const { return m_Toggles; }

 private:
  bool m_AllowSwitchOff = false;
  std::vector<IToggle*> m_Toggles;
};

}  // namespace melodeck
