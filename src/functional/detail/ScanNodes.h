/*
 * Yields the running results of a fold, one for each advance. The accumulator lives in the
 * enumeration as an optional: empty means that the first value is still due, and afterwards each
 * advance combines it with one source element. Returned pointers refer to that accumulator, so the
 * next element replaces what they show.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "functional/Enumerator.h"
#include "functional/detail/NodeBase.h"

namespace melodeck::Functional::detail {

// `startValue`, then each running accumulator; the source is opened at the second advance.
template <class S, class R, class Fn>
class ScanNode : public NodeBase<R> {
  using T = typename S::value_type;

 public:
  ScanNode(S seq, Fn fun, R startValue) : seq_(std::move(seq)), fun_(std::move(fun)), start_(std::move(startValue)) {}

  class Enumeration : public StepEnumerator<Enumeration, R> {
   public:
    explicit Enumeration(const ScanNode& n) : n_(&n), src_(n.seq_) {}
    const R* Step() {
      if (!acc_) {
        acc_.emplace(n_->start_);
        return &*acc_;
      }
      const T* x = src_.Next();
      if (x == nullptr) return nullptr;
      // The old accumulator is moved into the function and the result takes its place. With
      // addition, a start value of 10 and a source of 1, 2, 3, the sequence is 10, 11, 13, 16.
      acc_.emplace(std::invoke(n_->fun_, std::move(*acc_), *x));
      return &*acc_;
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const ScanNode* n_;
    typename S::Enumeration src_;
    std::optional<R> acc_;
  };

 private:
  S seq_;
  // Mutable so that a const node can call a function object that changes its own state;
  // enumerations of one node share that state.
  mutable Fn fun_;
  R start_;
};

// The first element (the default value for an empty source), then each running accumulator.
template <class S, class Fn>
class Scan1Node : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  Scan1Node(S seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const Scan1Node& n) : n_(&n), src_(n.seq_) {}
    const T* Step() {
      if (!acc_) {
        const T* x = src_.Next();
        // The first element is copied without a call of the function, so with addition 1, 2, 3
        // gives 1, 3, 6.
        acc_.emplace(x != nullptr ? *x : T{});
        return &*acc_;
      }
      const T* x = src_.Next();
      if (x == nullptr) return nullptr;
      acc_.emplace(std::invoke(n_->fun_, std::move(*acc_), *x));
      return &*acc_;
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const Scan1Node* n_;
    typename S::Enumeration src_;
    std::optional<T> acc_;
  };

 private:
  S seq_;
  mutable Fn fun_;
};

}  // namespace melodeck::Functional::detail
