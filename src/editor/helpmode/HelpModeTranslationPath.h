/*
 * Stores one text id and hands it out unchanged, which makes its object a possible end point for
 * the topic search that follows a tap in help mode.
 */
#pragma once

#include <string>

#include "editor/helpmode/IHelpModeTranslationPath.h"
#include "engine/core/Component.h"

namespace melodeck {

// The fixed help topic of a control.
class HelpModeTranslationPath : public engine::Component, public IHelpModeTranslationPath {
 public:
  HelpModeTranslationPath() { receivesUpdates_ = false; }
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<HelpModeTranslationPath>(*this); }

  std::string TranslationPath;

  [[nodiscard]] std::string GetTranslationPath() const override { return TranslationPath; }
};

}  // namespace melodeck
