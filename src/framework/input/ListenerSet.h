#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace melodeck {

// A set of distinct records iterated in slot order: additions append, and the place freed by
// the latest removal is taken by the next addition.
template <class T>
class ListenerSet {
 public:
  bool Add(const T& record) {
    if (Find(record) >= 0) return false;
    if (!free_.empty()) {
      size_t slot = free_.back();
      free_.pop_back();
      slots_[slot] = record;
    } else {
      slots_.push_back(record);
    }
    ++count_;
    return true;
  }

  bool Remove(const T& record) {
    int slot = Find(record);
    if (slot < 0) return false;
    slots_[static_cast<size_t>(slot)].reset();
    free_.push_back(static_cast<size_t>(slot));
    --count_;
    return true;
  }

  void Clear() {
    slots_.clear();
    free_.clear();
    count_ = 0;
  }

  [[nodiscard]] size_t size() const { return count_; }
  [[nodiscard]] size_t slotCount() const { return slots_.size(); }
  // The record in `slot`, if the slot is taken; safe while the set changes under an iteration.
  [[nodiscard]] std::optional<T> At(size_t slot) const { return slot < slots_.size() ? slots_[slot] : std::nullopt; }

  // The records in iteration order.
  [[nodiscard]] std::vector<T> Items() const {
    std::vector<T> out;
    for (const auto& s : slots_) {
      if (s) out.push_back(*s);
    }
    return out;
  }

 private:
  [[nodiscard]] int Find(const T& record) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i] && *slots_[i] == record) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::optional<T>> slots_;
  std::vector<size_t> free_;
  size_t count_ = 0;
};

}  // namespace melodeck
