#pragma once

#include <cstddef>
#include <functional>

namespace melodeck {

// The selection index over a list the owner keeps; only its own operations change it.
class ListSelection {
 public:
  // `count` gives the list's current length.
  explicit ListSelection(std::function<size_t()> count) : count_(std::move(count)) {}

  [[nodiscard]] int CurrentIndex() const { return currentIndex_; }
  void Set(int index) { currentIndex_ = index; }
  int Reset() { return currentIndex_ = 0; }
  // One step on: wrapped around the ends with `wrap`, else held at them.
  int Next(bool wrap) { return currentIndex_ = Limit(currentIndex_ + 1, wrap); }
  int Previous(bool wrap) { return currentIndex_ = Limit(currentIndex_ - 1, wrap); }

 private:
  [[nodiscard]] int Limit(int index, bool wrap) const {
    const int n = static_cast<int>(count_());
    if (wrap) return n > 0 ? ((index % n) + n) % n : index;
    if (index < 0) return 0;
    return index < n ? index : n - 1;
  }

  std::function<size_t()> count_;
  int currentIndex_ = 0;
};

}  // namespace melodeck
