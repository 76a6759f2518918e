#pragma once

#include <string>

#include "editor/helpmode/IHelpModeTranslationPath.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace melodeck {

class AwesomeToggle;

// The help topic of a toggle: one for its on state, one for its off state.
class HelpModeOnOffTranslationPath : public engine::Component, public IHelpModeTranslationPath {
 public:
  HelpModeOnOffTranslationPath() { receivesUpdates_ = false; }
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<HelpModeOnOffTranslationPath>(*this);
  }

  std::string OnTranslationPath;
  std::string OffTranslationPath;

  void Awake() override;
  [[nodiscard]] std::string GetTranslationPath() const override;

 private:
  engine::Ref<AwesomeToggle> awesomeToggle_;
  engine::Ref<engine::Toggle> toggle_;
};

}  // namespace melodeck
