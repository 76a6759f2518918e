#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/input/IInputMapper.h"

namespace melodeck {

class AwesomeToggle;

// Escape leaves help mode, through the toggle that switches it so the toggle shows it too.
class HelpModeExitKey : public engine::Component, public IInputMapper {
 public:
  HelpModeExitKey() { receivesUpdates_ = false; }
  engine::Ref<AwesomeToggle> helpModeToggle;
  void Register(IInputContext& context) override;
};

}  // namespace melodeck
