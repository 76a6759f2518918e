/*
 * Keeps chords as paths in a tree of keys and tracks at most one pressed chord at a time.
 * Registration extends the tree; each CheckShortcuts call first sees whether the pressed chord is
 * still held, and only when none is does it search for a new one.
 */
#include "framework/settings/ShortcutManager.h"

#include "engine/input/EngineService.h"

namespace melodeck {

using engine::EngineService;

ShortcutManager::ShortcutManagerNode& ShortcutManager::ShortcutManagerNode::GetOrAdd(engine::KeyCode key) {
  for (auto& [k, node] : next_) {
    if (k == key) return *node;
  }
  // Nodes are held by pointer so that their addresses survive growth of the vector; Parent links
  // and pressedNode_ rely on this.
  next_.emplace_back(key, std::make_unique<ShortcutManagerNode>(this, key, Depth + 1));
  return *next_.back().second;
}

void ShortcutManager::RegisterShortcut(const std::vector<std::vector<engine::KeyCode>>& keyCodesArray, Action onPress,
                                       Action onRelease) {
  if (keyCodesArray.empty()) return;
  Register(root_, keyCodesArray, 0, onPress, onRelease);
}

void ShortcutManager::Register(ShortcutManagerNode& node, const std::vector<std::vector<engine::KeyCode>>& keys,
                               size_t position, const Action& onPress, const Action& onRelease) {
  // Two keys at the first position followed by one at the second give two paths with the same
  // actions. An empty position ends the recursion, so no actions are set.
  for (engine::KeyCode key : keys[position]) {
    ShortcutManagerNode& next = node.GetOrAdd(key);
    if (position + 1 == keys.size()) {
      next.OnPress = onPress;
      next.OnRelease = onRelease;
    } else {
      Register(next, keys, position + 1, onPress, onRelease);
    }
  }
}

void ShortcutManager::CheckShortcuts() {
  if (pressedNode_ != nullptr) {
    bool held = true;
    // Walks from the final key up to the root, which has no key of its own; letting go of any key
    // in the chord releases it.
    for (const ShortcutManagerNode* n = pressedNode_; n != nullptr && n != &root_; n = n->Parent) {
      if (!EngineService::GetKey(n->Key)) {
        held = false;
        break;
      }
    }
    if (held) return;
    ShortcutManagerNode* released = pressedNode_;
    // Cleared before the callback, so the chord no longer counts as pressed inside OnRelease. The
    // search below then runs in the same call.
    pressedNode_ = nullptr;
    if (released->OnRelease) released->OnRelease();
  }

  nodesWithTriggeredActions_.clear();
  Search(root_);
  for (ShortcutManagerNode* n : nodesWithTriggeredActions_) {
    // The longest chord wins, so a modifier plus S beats S alone; at equal depth the first one
    // found stays.
    if (pressedNode_ == nullptr || n->Depth > pressedNode_->Depth) pressedNode_ = n;
  }
  if (pressedNode_ != nullptr && pressedNode_->OnPress) pressedNode_->OnPress();
}

void ShortcutManager::Search(ShortcutManagerNode& node) {
  for (auto& [key, child] : node.NextNodes()) {
    if (!EngineService::GetKey(key)) continue;
    // A node with a press action ends the descent, so longer chords below it are not reached.
    // Earlier keys need only be held, but the final one must go down in this frame.
    if (!child->OnPress) {
      Search(*child);
    } else if (EngineService::GetKeyDown(key)) {
      nodesWithTriggeredActions_.push_back(child.get());
    }
  }
}

}  // namespace melodeck
