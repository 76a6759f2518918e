#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "functional/Enumerator.h"
#include "functional/NotImplementedException.h"
#include "functional/Seq.h"

namespace melodeck::Functional {

// A live view of [startIndex, endIndex) of a base list: reads and writes go to the base list,
// removing through the view removes from it and shrinks the view. Indexes are checked only by
// the base list. The base list must outlive the view.
template <class T>
class ListSlice {
 public:
  using value_type = T;

  ListSlice(std::vector<T>& list, int startIndex, int endIndex) { Setup(list, startIndex, endIndex); }

  // Re-points the view at another range or list.
  void Setup(std::vector<T>& list, int startIndex, int endIndex) {
    list_ = &list;
    startIndex_ = startIndex;
    endIndex_ = endIndex;
  }

  [[nodiscard]] T& operator[](int index) { return list_->at(Base(index)); }
  [[nodiscard]] const T& operator[](size_t index) const { return list_->at(Base(static_cast<int>(index))); }
  [[nodiscard]] T& at(size_t index) { return list_->at(Base(static_cast<int>(index))); }
  [[nodiscard]] const T& at(size_t index) const { return list_->at(Base(static_cast<int>(index))); }

  [[nodiscard]] int Count() const { return endIndex_ - startIndex_; }
  [[nodiscard]] size_t size() const { return static_cast<size_t>(Count()); }
  [[nodiscard]] bool IsReadOnly() const { return false; }

  // The view index of the first element equal to `item`, or -1.
  [[nodiscard]] int IndexOf(const T& item) const {
    for (int i = startIndex_; i < endIndex_; ++i) {
      if (list_->at(static_cast<size_t>(i)) == item) return i - startIndex_;
    }
    return -1;
  }
  [[nodiscard]] bool Contains(const T& item) const { return IndexOf(item) != -1; }
  bool Remove(const T& item) {
    const int i = IndexOf(item);
    if (i != -1) RemoveAt(i);
    return i != -1;
  }
  void RemoveAt(size_t index) {
    const size_t base = Base(static_cast<int>(index));
    (void)list_->at(base);
    list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(base));
    --endIndex_;
  }
  // Copies the view into `array` from `arrayIndex`; a short array raises std::out_of_range after
  // the elements that fit.
  void CopyTo(std::vector<T>& array, int arrayIndex) const {
    for (int i = 0; i < Count(); ++i) {
      array.at(static_cast<size_t>(arrayIndex + i)) = list_->at(static_cast<size_t>(startIndex_ + i));
    }
  }

  [[noreturn]] void Add(const T&) { throw NotImplementedException("ListSlice.Add"); }
  [[noreturn]] void Clear() { throw NotImplementedException("ListSlice.Clear"); }
  [[noreturn]] void Insert(size_t, const T&) { throw NotImplementedException("ListSlice.Insert"); }

  // Each step reads the end and the element when it is reached, so removals shorten it.
  [[nodiscard]] Enumerator<T> GetEnumerator() const { return Seq<T>(*this).GetEnumerator(); }

  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const ListSlice* slice, size_t index) : slice_(slice), index_(index) {}
    const T& operator*() const { return (*slice_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++index_;
      return old;
    }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.index_ >= it.slice_->size(); }

   private:
    const ListSlice* slice_ = nullptr;
    size_t index_ = 0;
  };
  [[nodiscard]] Iterator begin() const { return Iterator(this, 0); }
  [[nodiscard]] std::default_sentinel_t end() const { return {}; }

 private:
  [[nodiscard]] size_t Base(int index) const { return static_cast<size_t>(index + startIndex_); }

  std::vector<T>* list_ = nullptr;
  int startIndex_ = 0;
  int endIndex_ = 0;
};

}  // namespace melodeck::Functional
