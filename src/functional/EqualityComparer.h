#pragma once

#include <cstddef>

namespace melodeck::Functional {

// Equality and hash code of T.
template <class T>
class EqualityComparer {
 public:
  virtual ~EqualityComparer() = default;
  [[nodiscard]] virtual bool Equals(const T& x, const T& y) const = 0;
  [[nodiscard]] virtual int GetHashCode(const T& obj) const = 0;
};

}  // namespace melodeck::Functional
