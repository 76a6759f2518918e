#pragma once

#include <vector>

namespace melodeck {

// The visited entries behind back and forward: a list with a position. Visiting an entry twice
// records it twice.
template <class T>
class HistoryGeneric {
 public:
  void Clear() {
    list_.clear();
    currentIndex_ = 0;
  }
  // Drops everything after the position, then appends `item` and moves there.
  void Add(T item) {
    if (!list_.empty()) list_.resize(static_cast<size_t>(currentIndex_) + 1);
    list_.push_back(std::move(item));
    currentIndex_ = static_cast<int>(list_.size()) - 1;
  }
  void RemoveCurrent() {
    if (list_.empty()) return;
    list_.erase(list_.begin() + currentIndex_);
    if (currentIndex_ > 0) --currentIndex_;
  }
  [[nodiscard]] const T& Current() const { return list_.at(static_cast<size_t>(currentIndex_)); }
  // Past either end these stay where they are.
  const T& Back() {
    if (CanGoBack()) --currentIndex_;
    return Current();
  }
  const T& Forward() {
    if (CanGoForward()) ++currentIndex_;
    return Current();
  }
  [[nodiscard]] bool CanGoBack() const { return currentIndex_ > 0; }
  [[nodiscard]] bool CanGoForward() const { return currentIndex_ < static_cast<int>(list_.size()) - 1; }
  [[nodiscard]] bool empty() const { return list_.empty(); }
  [[nodiscard]] int currentIndex() const { return currentIndex_; }
  [[nodiscard]] const std::vector<T>& list() const { return list_; }

 private:
  std::vector<T> list_;
  int currentIndex_ = 0;
};

}  // namespace melodeck
