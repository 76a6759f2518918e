#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "functional/EqualityComparer.h"

namespace melodeck::Functional {

// An equality comparer made from an equality function and, optionally, a hash function. Without
// one, every value hashes to 0 and hashed containers fall back to linear search.
// Serves as both the hasher and the key-equality of the standard unordered containers:
// std::unordered_map<K, V, FuncEqualityComparer<K>, FuncEqualityComparer<K>> m(0, c, c).
template <class T>
class FuncEqualityComparer final : public EqualityComparer<T> {
 public:
  using Equality = std::function<bool(const T&, const T&)>;
  using Hash = std::function<int(const T&)>;

  explicit FuncEqualityComparer(Equality comparer) : comparer_(std::move(comparer)), hash_(DefaultHash()) {}
  FuncEqualityComparer(Equality comparer, Hash hash) : comparer_(std::move(comparer)), hash_(std::move(hash)) {}

  [[nodiscard]] bool Equals(const T& x, const T& y) const override { return comparer_(x, y); }
  [[nodiscard]] int GetHashCode(const T& obj) const override { return hash_(obj); }

  bool operator()(const T& x, const T& y) const { return Equals(x, y); }
  size_t operator()(const T& obj) const { return static_cast<size_t>(static_cast<unsigned>(GetHashCode(obj))); }

 private:
  // One shared default per element type.
  static const Hash& DefaultHash() {
    static const Hash hash = [](const T&) { return 0; };
    return hash;
  }

  Equality comparer_;
  Hash hash_;
};

}  // namespace melodeck::Functional
