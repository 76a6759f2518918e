/*
 * Wraps a vector in a live ListSlice; the non-const reference rejects temporaries, since the
 * vector must outlive the view.
 */
#pragma once

#include <vector>

#include "functional/ListSlice.h"

namespace melodeck::Functional {

// Makes list views.
class ListExtensionsForListSlice {
 public:
  ListExtensionsForListSlice() = delete;

  template <class T>
  [[nodiscard]] static ListSlice<T> GetListSlice(std::vector<T>& list, int startIndex, int endIndex) {
    return ListSlice<T>(list, startIndex, endIndex);
  }
};

}  // namespace melodeck::Functional
