#pragma once

namespace engine {

class RectTransform;

// The layout pass: per axis (horizontal first), sizes are gathered from the leaves up, then the
// controllers set rectangles from the root down (self controllers before layout groups).
class LayoutRebuilder {
 public:
  static void RebuildTree(RectTransform& root);
  // Rebuilds the tree of `rect` at once, as the frame's pass would.
  static void ForceRebuildLayoutImmediate(RectTransform& rect) { RebuildTree(rect); }
};

}  // namespace engine
