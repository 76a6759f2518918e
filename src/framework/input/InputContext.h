/*
 * Holds the listeners of one input context together with its priority and exclusivity. A manager
 * reads the priority to order contexts, calls Process once per frame with the used sets shared by
 * that frame, and stops after a context that returns true. Priority changes are announced through
 * OnPriorityChange, so whoever keeps a sorted list can sort again.
 */
#pragma once

#include <stdexcept>

#include "framework/input/IInputContext.h"
#include "framework/input/ListenerSet.h"

namespace melodeck {

// Thrown for a key-set listener whose state is neither Down nor Stay.
class InvalidListenerStateException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class InputContext : public IInputContext {
 public:
  InputContext() = default;
  // Sets the priority directly, without running OnPriorityChange, as no handler can be attached
  // yet.
  InputContext(int priority, bool isExclusive) : priority_(priority), isExclusive_(isExclusive) {}

  void AddOnPriorityChange(const Callback<void()>& handler) override { OnPriorityChange.Add(handler); }
  void RemoveOnPriorityChange(const Callback<void()>& handler) override { OnPriorityChange.Remove(handler); }
  [[nodiscard]] int Priority() const override { return priority_; }
  // Stores the value and runs OnPriorityChange, also when the value is unchanged.
  void SetPriority(int priority);
  [[nodiscard]] bool IsExclusive() const override { return isExclusive_; }
  // Raises no event; the new value counts from the next time Process or IsExclusive reads it.
  void SetExclusive(bool value) { isExclusive_ = value; }
  [[nodiscard]] engine::Ref<engine::Object> Creator() const override { return creator_; }
  // The creator plays no part in processing; the manager uses its name in the message about equal
  // priorities.
  void SetCreator(engine::Ref<engine::Object> creator) override { creator_ = std::move(creator); }

  bool Process(UsedKeys& usedKeys, UsedInputs& usedInputs, UsedAxis& usedAxis) override;

  bool AddKeySetListener(const std::vector<KeySet>& keySets, KeyState state, const KeySetCallback& callback) override;
  bool RemoveKeySetListener(const std::vector<KeySet>& keySets, KeyState state, const KeySetCallback& callback) override;
  bool AddKeyListener(engine::KeyCode key, KeyState state, const KeyCallback& callback) override;
  bool RemoveKeyListener(engine::KeyCode key, KeyState state, const KeyCallback& callback) override;
  bool AddInputListener(const std::string& input, KeyState state, const InputCallback& callback) override;
  bool RemoveInputListener(const std::string& input, KeyState state, const InputCallback& callback) override;
  bool AddAxisListener(const std::string& axis, const AxisCallback& callback) override;
  bool RemoveAxisListener(const std::string& axis, const AxisCallback& callback) override;
  // Empties the key, input and axis listeners; key-set listeners stay.
  void RemoveAllListeners() override;

  CallbackList<> OnPriorityChange;

 private:
  // Throws InvalidListenerStateException for None and Up, before the listener set is touched.
  static void CheckKeySetState(KeyState state);

  int priority_ = 0;
  // When true, contexts of lower priority get no input in a frame that reaches this one.
  bool isExclusive_ = false;
  engine::Ref<engine::Object> creator_;
  // One set per kind of listener, since each kind is matched against the frame's input in its own
  // way.
  ListenerSet<KeySetListener> keySetListeners_;
  ListenerSet<KeyListener> keyListeners_;
  ListenerSet<InputListener> inputListeners_;
  ListenerSet<AxisListener> axisListeners_;
};

}  // namespace melodeck
