#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/input/KeyCode.h"

namespace melodeck {

// A key chord: every key is held and the last one is the trigger (left Control, then Z).
struct KeySet {
  std::vector<engine::KeyCode> Keys;

  KeySet() = default;
  KeySet(std::initializer_list<engine::KeyCode> keys) : Keys(keys) {}
  explicit KeySet(std::vector<engine::KeyCode> keys) : Keys(std::move(keys)) {}

  // Every key is held; an empty set counts as held.
  [[nodiscard]] bool IsHeld() const;
  // The trigger went down this frame while the whole set is held.
  [[nodiscard]] bool WentDown() const;

  [[nodiscard]] size_t Hash() const;
  bool operator==(const KeySet& other) const = default;
  auto operator<=>(const KeySet& other) const = default;
};

struct KeySetHash {
  size_t operator()(const KeySet& k) const { return k.Hash(); }
};

}  // namespace melodeck
