#pragma once

#include "functional/SeqSource.h"

namespace melodeck::Functional::detail {

// Base of the recorded arguments of a lazy operation ("node"). A node Derived declares
//   using value_type = T;
//   class Enumeration { explicit Enumeration(const Derived&); const T* Next(); };
// Enumerations refer to their node, which outlives them. Nodes that read a list in place hide
// AsIndexedList.
template <class T>
class NodeBase {
 public:
  using value_type = T;
  [[nodiscard]] const IndexedList<T>* AsIndexedList() const { return nullptr; }
};

}  // namespace melodeck::Functional::detail
