#pragma once

#include "engine/core/Component.h"

namespace melodeck {

// A component that follows the language: it applies the current language when created and
// again after every language load, until it is destroyed.
class LocalizationListener : public engine::Component {
 public:
  LocalizationListener() { receivesUpdates_ = false; }

  void Awake() override;
  void OnDestroy() override;
  virtual void SetLanguage() = 0;
};

}  // namespace melodeck
