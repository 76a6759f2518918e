/*
 * Defines the listener records an input context stores: what to watch, in which state, and the
 * callback to run. Their equality covers every field, so a listener can be identified by its
 * contents.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "framework/Callback.h"
#include "framework/input/KeySet.h"
#include "framework/input/KeyState.h"

namespace melodeck {

// Listener callbacks return true when they consumed the input.
using KeySetCallback = Callback<bool(const std::vector<KeySet>&, KeyState)>;
using KeyCallback = Callback<bool(engine::KeyCode, KeyState)>;
using InputCallback = Callback<bool(const std::string&, KeyState)>;
using AxisCallback = Callback<bool(const std::string&, float)>;

struct KeySetListener {
  // Alternatives, of which the first free and matching one triggers the callback; their order also
  // counts in the comparison.
  std::vector<KeySet> KeySets;
  KeyState State = KeyState::Down;
  KeySetCallback Callback;
  bool operator==(const KeySetListener&) const = default;
};

struct KeyListener {
  engine::KeyCode Key = engine::KeyCode::None;
  KeyState State = KeyState::Down;
  KeyCallback Callback;
  bool operator==(const KeyListener&) const = default;
};

struct InputListener {
  std::string Input;
  KeyState State = KeyState::Down;
  InputCallback Callback;
  bool operator==(const InputListener&) const = default;
};

// Has no state, because an axis listener is called whenever the value is not zero.
struct AxisListener {
  std::string Axis;
  AxisCallback Callback;
  bool operator==(const AxisListener&) const = default;
};

}  // namespace melodeck
