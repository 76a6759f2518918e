#pragma once

#include <cstddef>
#include <memory>

#include "functional/Enumerator.h"

namespace melodeck::Functional {

// Read access by index to a list that a sequence stands on, so that operations that need the
// whole list (Reverse) read it in place instead of copying it.
template <class T>
class IndexedList {
 public:
  virtual ~IndexedList() = default;
  [[nodiscard]] virtual size_t Count() const = 0;
  [[nodiscard]] virtual const T& At(size_t index) const = 0;
};

// The recorded arguments of a sequence. Start makes an independent enumeration from them;
// `self` is this source's own shared pointer, which the enumeration keeps alive.
template <class T>
class SeqSource {
 public:
  SeqSource() = default;
  SeqSource(const SeqSource&) = delete;
  SeqSource& operator=(const SeqSource&) = delete;
  virtual ~SeqSource() = default;
  [[nodiscard]] virtual EnumeratorPtr<T> Start(const std::shared_ptr<const SeqSource<T>>& self) const = 0;
  // The list the sequence reads in place, or nullptr when it is not a list.
  [[nodiscard]] virtual const IndexedList<T>* AsIndexedList() const { return nullptr; }
};

}  // namespace melodeck::Functional
