#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// The items of one CellGrid cell, in the order a vector would keep them under push_back and
// swap-with-last removal. Most cells hold one or two items: those sit inline, in the space a
// vector's three pointers take, and only fuller cells use the heap.
template <class T>
class CellItems {
 public:
  CellItems() = default;
  CellItems(const CellItems& other) { Assign(other); }
  CellItems(CellItems&& other) noexcept { Take(other); }
  CellItems& operator=(const CellItems& other) {
    if (this != &other) {
      Free();
      Assign(other);
    }
    return *this;
  }
  CellItems& operator=(CellItems&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  ~CellItems() { Free(); }

  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] uint32_t size() const { return size_; }
  [[nodiscard]] T* const* begin() const { return data(); }
  [[nodiscard]] T* const* end() const { return data() + size_; }
  [[nodiscard]] T** begin() { return data(); }
  [[nodiscard]] T** end() { return data() + size_; }

  void push_back(T* item) {
    if (size_ == capacity_) Grow();
    data()[size_++] = item;
  }
  // Removes the item by moving the last one into its place; nothing when it is not here.
  void Erase(T* item) {
    T** items = data();
    T** it = std::find(items, items + size_, item);
    if (it == items + size_) return;
    *it = items[size_ - 1];
    --size_;
  }

 private:
  static constexpr uint32_t kInline = 2;

  [[nodiscard]] bool onHeap() const { return capacity_ > kInline; }
  [[nodiscard]] T* const* data() const { return onHeap() ? heap_ : inline_; }
  [[nodiscard]] T** data() { return onHeap() ? heap_ : inline_; }

  void Grow() {
    const uint32_t capacity = capacity_ * 2;
    T** items = new T*[capacity];
    std::copy(begin(), end(), items);
    if (onHeap()) delete[] heap_;
    heap_ = items;
    capacity_ = capacity;
  }
  void Free() {
    if (onHeap()) delete[] heap_;
    capacity_ = kInline;
    size_ = 0;
  }
  void Assign(const CellItems& other) {
    if (other.onHeap()) {
      heap_ = new T*[other.capacity_];
      capacity_ = other.capacity_;
    }
    std::copy(other.begin(), other.end(), data());
    size_ = other.size_;
  }
  void Take(CellItems& other) {
    if (other.onHeap()) {
      heap_ = other.heap_;
    } else {
      std::copy(other.begin(), other.end(), inline_);
    }
    capacity_ = other.capacity_;
    size_ = other.size_;
    other.capacity_ = kInline;
    other.size_ = 0;
  }

  union {
    T* inline_[kInline];
    T** heap_;
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
};

}  // namespace engine
