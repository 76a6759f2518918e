/*
 * Offers one frame's input to a context's listeners in a fixed order: key chords, single keys,
 * named buttons, then axes. A listener whose input is free and passes its state test is called. If
 * its callback returns true, the input goes into the used sets passed in by the caller, which
 * hides it from later listeners here and from contexts processed afterwards with the same sets.
 */
#include "framework/input/InputContext.h"

#include <algorithm>

#include "engine/input/EngineService.h"
#include "framework/TypeName.h"

namespace melodeck {

using engine::EngineService;

namespace {

// None and Stay are opposites that hold on every frame of their phase, while Down and Up ask for
// the change itself.
bool KeyInState(engine::KeyCode key, KeyState state) {
  switch (state) {
    case KeyState::None: return !EngineService::GetKey(key);
    case KeyState::Down: return EngineService::GetKeyDown(key);
    case KeyState::Up: return EngineService::GetKeyUp(key);
    case KeyState::Stay: return EngineService::GetKey(key);
  }
  // Reached only when state holds a value outside the enumerators.
  return false;
}

bool ButtonInState(const std::string& name, KeyState state) {
  switch (state) {
    case KeyState::None: return !EngineService::GetButton(name);
    case KeyState::Down: return EngineService::GetButtonDown(name);
    case KeyState::Up: return EngineService::GetButtonUp(name);
    case KeyState::Stay: return EngineService::GetButton(name);
  }
  return false;
}

// The first key set that shares no key with `used` and passes the listener's state test.
const KeySet* Match(const KeySetListener& l, const UsedKeys& used) {
  for (const KeySet& set : l.KeySets) {
    // One used key blocks the whole chord: once Control and Z are consumed, a set of Control and Y
    // no longer matches in this frame.
    bool free = std::none_of(set.Keys.begin(), set.Keys.end(), [&](engine::KeyCode k) { return used.contains(k); });
    if (!free) continue;
    // Down needs the last key of the set to go down this frame, whereas Stay matches on every
    // frame in which all keys are held.
    if (l.State == KeyState::Down ? set.WentDown() : set.IsHeld()) return &set;
  }
  return nullptr;
}

}  // namespace

void InputContext::SetPriority(int priority) {
  priority_ = priority;
  OnPriorityChange.Invoke();
}

void InputContext::CheckKeySetState(KeyState state) {
  if (state != KeyState::Down && state != KeyState::Stay)
    throw InvalidListenerStateException("Only Down or Stay are allowed as states for " + TypeName<KeySetListener>());
}

bool InputContext::Process(UsedKeys& usedKeys, UsedInputs& usedInputs, UsedAxis& usedAxis) {
  // Slots are read one at a time, so a callback that adds or removes listeners is safe.
  for (size_t i = 0; i < keySetListeners_.slotCount(); ++i) {
    auto l = keySetListeners_.At(i);
    if (!l) continue;
    const KeySet* match = Match(*l, usedKeys);
    if (match == nullptr) continue;
    // match points into the listener's own key sets, so the chord is copied before the callback
    // runs, which may remove that listener.
    KeySet matched = *match;
    // The callback gets all key sets of the listener, not the one that matched; only the keys of
    // the matched set become used.
    if (l->Callback(l->KeySets, l->State)) usedKeys.insert(matched.Keys.begin(), matched.Keys.end());
  }
  // Single keys come after chords, so a consumed Control and Z chord keeps a plain Z listener from
  // firing as well.
  for (size_t i = 0; i < keyListeners_.slotCount(); ++i) {
    auto l = keyListeners_.At(i);
    if (!l || usedKeys.contains(l->Key) || !KeyInState(l->Key, l->State)) continue;
    if (l->Callback(l->Key, l->State)) usedKeys.insert(l->Key);
  }
  for (size_t i = 0; i < inputListeners_.slotCount(); ++i) {
    auto l = inputListeners_.At(i);
    if (!l || usedInputs.contains(l->Input) || !ButtonInState(l->Input, l->State)) continue;
    if (l->Callback(l->Input, l->State)) usedInputs.insert(l->Input);
  }
  for (size_t i = 0; i < axisListeners_.slotCount(); ++i) {
    auto l = axisListeners_.At(i);
    if (!l || usedAxis.contains(l->Axis)) continue;
    float value = EngineService::GetAxis(l->Axis);
    // A resting axis is not reported, so a listener gets no call when the value returns to zero.
    if (value == 0.0f) continue;
    if (l->Callback(l->Axis, value)) usedAxis.insert(l->Axis);
  }
  // The result depends only on the exclusive flag, not on whether a listener consumed something.
  return isExclusive_;
}

bool InputContext::AddKeySetListener(const std::vector<KeySet>& keySets, KeyState state, const KeySetCallback& callback) {
  CheckKeySetState(state);
  return keySetListeners_.Add({keySets, state, callback});
}
bool InputContext::RemoveKeySetListener(const std::vector<KeySet>& keySets, KeyState state, const KeySetCallback& callback) {
  CheckKeySetState(state);
  return keySetListeners_.Remove({keySets, state, callback});
}
bool InputContext::AddKeyListener(engine::KeyCode key, KeyState state, const KeyCallback& callback) {
  return keyListeners_.Add({key, state, callback});
}
bool InputContext::RemoveKeyListener(engine::KeyCode key, KeyState state, const KeyCallback& callback) {
  return keyListeners_.Remove({key, state, callback});
}
bool InputContext::AddInputListener(const std::string& input, KeyState state, const InputCallback& callback) {
  return inputListeners_.Add({input, state, callback});
}
bool InputContext::RemoveInputListener(const std::string& input, KeyState state, const InputCallback& callback) {
  return inputListeners_.Remove({input, state, callback});
}
bool InputContext::AddAxisListener(const std::string& axis, const AxisCallback& callback) {
  return axisListeners_.Add({axis, callback});
}
bool InputContext::RemoveAxisListener(const std::string& axis, const AxisCallback& callback) {
  return axisListeners_.Remove({axis, callback});
}

void InputContext::RemoveAllListeners() {
  keyListeners_.Clear();
  inputListeners_.Clear();
  axisListeners_.Clear();
}

}  // namespace melodeck
