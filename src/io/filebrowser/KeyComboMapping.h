#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "framework/input/KeySet.h"
#include "io/filebrowser/KeyCombo.h"

namespace melodeck {

// The key combos that press the button this sits on.
class KeyComboMapping : public engine::Component {
 public:
  KeyComboMapping() { receivesUpdates_ = false; }

  std::vector<KeyCombo> KeyCombos;

  // One key set per combo, in order.
  [[nodiscard]] std::vector<KeySet> GetKeySets() const {
    std::vector<KeySet> sets;
    for (const KeyCombo& combo : KeyCombos) sets.emplace_back(combo.Keys);
    return sets;
  }
};

}  // namespace melodeck
