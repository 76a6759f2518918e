/*
 * Declares compound actions that hold only their settings, such as a button, keys, a position or a
 * frame count. Walk is const and creates the single actions on demand, so the objects can be
 * shared and walked again. The fields are public and read at each Walk, so a change affects later
 * walks and not the ones already built.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "devtools/input/SimulatedActionWalk.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace melodeck {

namespace Functional {
class RandomSource;
}

// The fixed compound actions: presses, releases and clicks of keys and mouse buttons. A click
// waits `framesToWait` idle frames between its press and its release.

// Without a position the move goes to a random point drawn from `random` (the shared source when null).
class MouseMoveCompoundAction final : public ISimulatedCompoundAction {
 public:
  // The random source isn't owned: the bare pointer is passed on to the move action of each walk,
  // so a source given here must stay alive as long as walks are made and played.
  explicit MouseMoveCompoundAction(std::optional<engine::Vector2> pos = std::nullopt,
                                   Functional::RandomSource* random = nullptr)
      : position(pos), random_(random) {}
  [[nodiscard]] SimulatedActionWalk Walk() const override;
  std::optional<engine::Vector2> position;

 private:
  Functional::RandomSource* random_;
};

class MouseDownCompoundAction final : public ISimulatedCompoundAction {
 public:
  explicit MouseDownCompoundAction(int32_t button) : mouseButton(button) {}
  [[nodiscard]] SimulatedActionWalk Walk() const override;
  int32_t mouseButton;
};

class MouseUpCompoundAction final : public ISimulatedCompoundAction {
 public:
  explicit MouseUpCompoundAction(int32_t button) : mouseButton(button) {}
  [[nodiscard]] SimulatedActionWalk Walk() const override;
  int32_t mouseButton;
};

// Press and release use the same mouseButton, so a click leaves no other button held.
class MouseClickAction final : public ISimulatedCompoundAction {
 public:
  MouseClickAction(int32_t button, int32_t frames) : mouseButton(button), framesToWait(frames) {}
  [[nodiscard]] SimulatedActionWalk Walk() const override;
  int32_t mouseButton;
  // Counts the idle actions between press and release; 0 puts them in consecutive actions.
  int32_t framesToWait;
};

// A move to `position`, then a click there.
class MouseClickAtPosAction final : public ISimulatedCompoundAction {
 public:
  MouseClickAtPosAction(int32_t mouseButton, engine::Vector2 pos, int32_t frames)
      : button(mouseButton), position(pos), framesToWait(frames) {}
  [[nodiscard]] SimulatedActionWalk Walk() const override;
  int32_t button;
  engine::Vector2 position;
  int32_t framesToWait;
};

class KeyDownCompoundAction final : public ISimulatedCompoundAction {
 public:
  // The keys are taken by value and moved in; Walk then copies them, so the list survives for the
  // next walk. All of them go into one key-down action.
  explicit KeyDownCompoundAction(std::vector<engine::KeyCode> keys) : keyCodes(std::move(keys)) {}
  [[nodiscard]] SimulatedActionWalk Walk() const override;
  std::vector<engine::KeyCode> keyCodes;
};

class KeyUpCompoundAction final : public ISimulatedCompoundAction {
 public:
  explicit KeyUpCompoundAction(std::vector<engine::KeyCode> keys) : keyCodes(std::move(keys)) {}
  [[nodiscard]] SimulatedActionWalk Walk() const override;
  std::vector<engine::KeyCode> keyCodes;
};

class KeyClickAction final : public ISimulatedCompoundAction {
 public:
  // Here the frame count comes before the keys, whereas the mouse clicks take it last.
  KeyClickAction(int32_t frames, std::vector<engine::KeyCode> keys) : keyCodes(std::move(keys)), framesToWait(frames) {}
  [[nodiscard]] SimulatedActionWalk Walk() const override;
  std::vector<engine::KeyCode> keyCodes;
  int32_t framesToWait;
};

}  // namespace melodeck
