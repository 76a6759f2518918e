#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "functional/Comparer.h"

namespace melodeck::Functional {

// An ordering comparer made from a function of two elements returning an int.
template <class T>
class FuncComparer final : public Comparer<T> {
 public:
  using Function = std::function<int(const T&, const T&)>;

  explicit FuncComparer(Function comparer) : comparer_(std::move(comparer)) {}
  [[nodiscard]] static std::unique_ptr<Comparer<T>> Create(Function comparer) {
    return std::make_unique<FuncComparer>(std::move(comparer));
  }

  [[nodiscard]] int Compare(const T& x, const T& y) const override { return comparer_(x, y); }

 private:
  Function comparer_;
};

}  // namespace melodeck::Functional
