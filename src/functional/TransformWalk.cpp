/*
 * Enumerates a transform tree in pre-order with an explicit stack instead of recursion. Each stack
 * frame holds a node and the index of its next child; Advance works on the top frame until it
 * finds an accepted node or the stack is empty. A null `current` marks the end, which is what the
 * comparison with the sentinel tests. Copies of an iterator share one state, so advancing one
 * moves them all.
 */
#include "functional/TransformWalk.h"

#include "engine/core/Transform.h"

namespace melodeck {

struct TransformWalk::Iterator::State {
  struct Frame {
    engine::Transform* node;
    int nextChild;
  };
  explicit State(const TransformWalk& w) : walk(w) {}
  TransformWalk walk;  // a copy, so an iterator outlives the walk it came from
  std::vector<Frame> stack;
  engine::Transform* current = nullptr;
};

TransformWalk::Iterator::Iterator(const TransformWalk& w) : state_(std::make_shared<State>(w)) {
  const TransformWalk& walk = state_->walk;
  engine::Transform* root = walk.root_;
  if (walk.includeSelf_) {
    bool accepted = walk.Accepts(*root);
    // A rejected root under SkipSubtree leaves the stack empty and `current` null, so the iterator
    // starts at its end.
    if (!accepted && walk.rejected_ == Rejected::SkipSubtree) return;
    state_->stack.push_back({root, 0});
    if (accepted) {
      state_->current = root;
      return;
    }
  } else {
    state_->stack.push_back({root, 0});
  }
  Advance();
}

engine::Transform& TransformWalk::Iterator::operator*() const { return *state_->current; }
engine::Transform* TransformWalk::Iterator::operator->() const { return state_->current; }
bool TransformWalk::Iterator::operator==(Sentinel) const { return !state_ || state_->current == nullptr; }

void TransformWalk::Iterator::Advance() {
  State& s = *state_;
  s.current = nullptr;
  while (!s.stack.empty()) {
    State::Frame& top = s.stack.back();
    if (top.nextChild >= top.node->childCount()) {
      s.stack.pop_back();
      continue;
    }
    // The index moves on before the push below, which may reallocate the stack and invalidate
    // `top`.
    engine::Transform& child = top.node->GetChild(top.nextChild++);
    bool accepted = s.walk.Accepts(child);
    if (!accepted && s.walk.rejected_ == Rejected::SkipSubtree) continue;
    s.stack.push_back({&child, 0});
    if (accepted) {
      s.current = &child;
      return;
    }
  }
}

std::vector<engine::Transform*> TransformWalk::ToVector() const {
  std::vector<engine::Transform*> out;
  for (engine::Transform& t : *this) out.push_back(&t);
  return out;
}

}  // namespace melodeck
