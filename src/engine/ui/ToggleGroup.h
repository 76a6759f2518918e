#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; unless switching off is allowed, exactly one.
class ToggleGroup : public Clonable<ToggleGroup> {
 public:
  bool allowSwitchOff = false;

  // Turns every other toggle off (with or without their callbacks). Throws
  // std::invalid_argument for a toggle of another group.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns the first toggle on when none is and switching off is not allowed; keeps only the
  // first when several are on.
  void EnsureValidState();
  [[nodiscard]] bool AnyTogglesOn() const;
  [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
  [[nodiscard]] Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  [[nodiscard]] std::vector<Toggle*> toggles() const;

  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
