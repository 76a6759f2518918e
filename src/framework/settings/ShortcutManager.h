#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/KeyCode.h"

namespace melodeck {

// Recognises key chords (modifiers held, then a final key pressed) from a tree of registered
// shortcuts and runs the chord's press and release actions. Reads keys through EngineService.
class ShortcutManager {
 public:
  using Action = std::function<void()>;

  // One step of a chord: a key, the steps that may follow it, and the actions of the chord that
  // ends here.
  class ShortcutManagerNode {
   public:
    ShortcutManagerNode(ShortcutManagerNode* parent, engine::KeyCode key, int depth)
        : Parent(parent), Depth(depth), Key(key) {}

    // The child for `key`, made when missing; children keep their order of first registration.
    ShortcutManagerNode& GetOrAdd(engine::KeyCode key);
    [[nodiscard]] const std::vector<std::pair<engine::KeyCode, std::unique_ptr<ShortcutManagerNode>>>& NextNodes() const {
      return next_;
    }

    ShortcutManagerNode* Parent;
    Action OnPress;
    Action OnRelease;
    int Depth;
    engine::KeyCode Key;

   private:
    std::vector<std::pair<engine::KeyCode, std::unique_ptr<ShortcutManagerNode>>> next_;
  };

  ShortcutManager() = default;

  // Entry i lists the interchangeable keys of position i; every combination becomes a path whose
  // last node gets the actions (replacing earlier ones).
  void RegisterShortcut(const std::vector<std::vector<engine::KeyCode>>& keyCodesArray, Action onPress, Action onRelease);
  // Once per frame.
  void CheckShortcuts();

  [[nodiscard]] const ShortcutManagerNode& root() const { return root_; }
  [[nodiscard]] const ShortcutManagerNode* pressedNode() const { return pressedNode_; }

 private:
  void Register(ShortcutManagerNode& node, const std::vector<std::vector<engine::KeyCode>>& keys, size_t position,
                const Action& onPress, const Action& onRelease);
  void Search(ShortcutManagerNode& node);

  ShortcutManagerNode root_{nullptr, engine::KeyCode::None, 0};
  ShortcutManagerNode* pressedNode_ = nullptr;
  std::vector<ShortcutManagerNode*> nodesWithTriggeredActions_;
};

}  // namespace melodeck
