#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "devtools/input/ISimulatedAction.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace melodeck {

namespace Functional {
class RandomSource;
}

// The single simulated actions: small value types over a frame's Keys and MouseButtons maps.
// Setting an entry adds it (and a missing map); the frame's cached derived values are left alone.
template <class Self>
class SimulatedActionBase : public ISimulatedAction {
 public:
  [[nodiscard]] std::unique_ptr<ISimulatedAction> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

class DoNothingAction final : public SimulatedActionBase<DoNothingAction> {
 public:
  void Execute(FrameInputData&) const override {}
  void PostExecute(FrameInputData&) const override {}
};

// Moves the mouse to Position, or without one to a random point of the screen.
class MouseMoveAction final : public SimulatedActionBase<MouseMoveAction> {
 public:
  explicit MouseMoveAction(std::optional<engine::Vector2> position = std::nullopt, Functional::RandomSource* random = nullptr)
      : Position(position), random_(random) {}
  void Execute(FrameInputData& data) const override;
  void PostExecute(FrameInputData&) const override {}

  std::optional<engine::Vector2> Position;

 private:
  Functional::RandomSource* random_;
};

// Mouse button `button` (and its key code Mouse0 + button): Down, then Pressed.
class MouseDownAction final : public SimulatedActionBase<MouseDownAction> {
 public:
  explicit MouseDownAction(int32_t mouseButton) : button(mouseButton) {}
  void Execute(FrameInputData& data) const override;
  void PostExecute(FrameInputData& data) const override;
  int32_t button;
};

// Mouse button `button` (and its key code): Up, then removed.
class MouseUpAction final : public SimulatedActionBase<MouseUpAction> {
 public:
  explicit MouseUpAction(int32_t mouseButton) : button(mouseButton) {}
  void Execute(FrameInputData& data) const override;
  void PostExecute(FrameInputData& data) const override;
  int32_t button;
};

// Every listed key: Down, then Pressed.
class KeyDownAction final : public SimulatedActionBase<KeyDownAction> {
 public:
  explicit KeyDownAction(std::vector<engine::KeyCode> keys) : keyCodes(std::move(keys)) {}
  void Execute(FrameInputData& data) const override;
  void PostExecute(FrameInputData& data) const override;
  std::vector<engine::KeyCode> keyCodes;
};

// Every listed key: Up, then removed.
class KeyUpAction final : public SimulatedActionBase<KeyUpAction> {
 public:
  explicit KeyUpAction(std::vector<engine::KeyCode> keys) : keyCodes(std::move(keys)) {}
  void Execute(FrameInputData& data) const override;
  void PostExecute(FrameInputData& data) const override;
  std::vector<engine::KeyCode> keyCodes;
};

}  // namespace melodeck
