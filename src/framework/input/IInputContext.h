#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/CallbackList.h"
#include "framework/input/InputFrameUse.h"
#include "framework/input/InputListeners.h"

namespace melodeck {

// A set of input listeners with a priority; the input context manager offers each frame's
// input to the active contexts from the highest priority down.
class IInputContext {
 public:
  virtual ~IInputContext() = default;

  virtual void AddOnPriorityChange(const Callback<void()>& handler) = 0;
  virtual void RemoveOnPriorityChange(const Callback<void()>& handler) = 0;
  [[nodiscard]] virtual int Priority() const = 0;
  [[nodiscard]] virtual bool IsExclusive() const = 0;
  [[nodiscard]] virtual engine::Ref<engine::Object> Creator() const = 0;
  virtual void SetCreator(engine::Ref<engine::Object> creator) = 0;
  // Offers this frame's input to the listeners; returns IsExclusive().
  virtual bool Process(UsedKeys& usedKeys, UsedInputs& usedInputs, UsedAxis& usedAxis) = 0;
  virtual bool AddKeySetListener(const std::vector<KeySet>& keySets, KeyState state, const KeySetCallback& callback) = 0;
  virtual bool RemoveKeySetListener(const std::vector<KeySet>& keySets, KeyState state, const KeySetCallback& callback) = 0;
  virtual bool AddKeyListener(engine::KeyCode key, KeyState state, const KeyCallback& callback) = 0;
  virtual bool RemoveKeyListener(engine::KeyCode key, KeyState state, const KeyCallback& callback) = 0;
  virtual bool AddInputListener(const std::string& input, KeyState state, const InputCallback& callback) = 0;
  virtual bool RemoveInputListener(const std::string& input, KeyState state, const InputCallback& callback) = 0;
  virtual bool AddAxisListener(const std::string& axis, const AxisCallback& callback) = 0;
  virtual bool RemoveAxisListener(const std::string& axis, const AxisCallback& callback) = 0;
  virtual void RemoveAllListeners() = 0;
};

}  // namespace melodeck
