#pragma once

namespace melodeck::Functional {

// An ordering of T: negative, zero or positive for less, equal or greater.
template <class T>
class Comparer {
 public:
  virtual ~Comparer() = default;
  [[nodiscard]] virtual int Compare(const T& x, const T& y) const = 0;
  // As a strict weak ordering for the standard algorithms and containers.
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }
};

}  // namespace melodeck::Functional
