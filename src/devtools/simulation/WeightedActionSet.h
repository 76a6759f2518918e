#pragma once

#include <algorithm>
#include <vector>

namespace melodeck {

// A set of weighted entries that iterates in the order the entries were added, so that a seeded
// random source always picks the same entry.
template <class Entry>
class WeightedActionSet {
 public:
  WeightedActionSet() = default;
  WeightedActionSet(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Add(entry);
  }

  // False when the entry is there already.
  bool Add(const Entry& entry) {
    if (Contains(entry)) return false;
    entries_.push_back(entry);
    return true;
  }
  bool Remove(const Entry& entry) {
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  [[nodiscard]] bool Contains(const Entry& entry) const {
    return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
  }
  [[nodiscard]] float TotalWeight() const {
    float total = 0;
    for (const Entry& entry : entries_) total += entry.weight;
    return total;
  }
  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace melodeck
