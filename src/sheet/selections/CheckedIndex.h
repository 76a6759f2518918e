#pragma once

#include <string>
#include <vector>

#include "score/ArgumentOutOfRangeException.h"

namespace melodeck {

// Index access to the selection's own lists that fails with a typed error instead of reading past
// the list.
template <class List>
[[nodiscard]] decltype(auto) CheckedAt(List& list, int index, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    throw ArgumentOutOfRangeException(std::string(what) + " " + std::to_string(index) + " is outside 0.." +
                                      std::to_string(static_cast<long long>(list.size()) - 1));
  }
  return list[static_cast<size_t>(index)];
}

}  // namespace melodeck
