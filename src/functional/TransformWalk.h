#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace melodeck {

// A lazy pre-order walk over a transform and its descendants. Making the walk only records its
// arguments; each enumeration is an independent pass that reads the children as it goes.
class TransformWalk {
 public:
  // Accepts a node; an empty filter accepts every node.
  using Filter = std::function<bool(engine::Transform&)>;
  // What a node the filter rejects does: left out while its children are still walked, or left
  // out together with its whole subtree.
  enum class Rejected { SkipNode, SkipSubtree };

  TransformWalk(engine::Transform& root, bool includeSelf, Filter filter = {}, Rejected rejected = Rejected::SkipNode)
      : root_(&root), includeSelf_(includeSelf), filter_(std::move(filter)), rejected_(rejected) {}

  struct Sentinel {};

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = engine::Transform;
    using difference_type = std::ptrdiff_t;
    using pointer = engine::Transform*;
    using reference = engine::Transform&;

    Iterator() = default;
    engine::Transform& operator*() const;
    engine::Transform* operator->() const;
    Iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(Sentinel) const;

   private:
    friend class TransformWalk;
    struct State;
    explicit Iterator(const TransformWalk& walk);
    void Advance();
    std::shared_ptr<State> state_;
  };

  [[nodiscard]] Iterator begin() const { return Iterator(*this); }
  [[nodiscard]] Sentinel end() const { return {}; }
  [[nodiscard]] std::vector<engine::Transform*> ToVector() const;

 private:
  [[nodiscard]] bool Accepts(engine::Transform& t) const { return !filter_ || filter_(t); }

  engine::Transform* root_;
  bool includeSelf_;
  Filter filter_;
  Rejected rejected_;
};

}  // namespace melodeck
