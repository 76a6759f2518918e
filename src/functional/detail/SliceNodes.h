/*
 * Cuts a sequence down to a part at its beginning or its end without copying elements: each node
 * passes on the pointer its source returned. The position in the source belongs to the
 * enumeration, so each enumeration of a node counts or skips afresh. Predicates, by contrast, live
 * in the node and are shared by its enumerations.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "functional/Enumerator.h"
#include "functional/detail/NodeBase.h"

namespace melodeck::Functional::detail {

// Every element but the first.
template <class S>
class TailNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  explicit TailNode(S seq) : seq_(std::move(seq)) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const TailNode& n) : n_(&n), src_(n.seq_) {}
    const T* Step() {
      // The first element is dropped at the first advance rather than at construction, so nothing
      // is read before it is asked for. A source of one element gives an empty sequence.
      if (!started_) {
        started_ = true;
        (void)src_.Next();
      }
      return src_.Next();
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const TailNode* n_;
    typename S::Enumeration src_;
    bool started_ = false;
  };

 private:
  S seq_;
};

// The first `count` elements; the source is never advanced past the count-th.
template <class S>
class TakeNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  TakeNode(S seq, int count) : seq_(std::move(seq)), count_(count) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const TakeNode& n) : n_(&n), src_(n.seq_), remaining_(n.count_) {}
    const T* Step() {
      // The source is started even when the count is 0 or less, though no element is then read
      // from it.
      src_.Start();
      if (remaining_ <= 0) return nullptr;
      // With a count of 2 over 5, 6, 7 this returns 5 and 6; the third advance ends at the check
      // above and leaves 7 unread.
      --remaining_;
      return src_.Next();
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const TakeNode* n_;
    typename S::Enumeration src_;
    bool started_ = false;
    int remaining_;
  };

 private:
  S seq_;
  int count_;
};

// The elements before the first one the predicate rejects.
template <class S, class Fn>
class TakeWhileNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  TakeWhileNode(S seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const TakeWhileNode& n) : n_(&n), src_(n.seq_) {}
    const T* Step() {
      const T* x = src_.Next();
      // The null test comes first because the predicate needs an element. A rejected element has
      // already been read from the source and is dropped.
      if (x == nullptr || !std::invoke(n_->fun_, *x)) return nullptr;
      return x;
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const TakeWhileNode* n_;
    typename S::Enumeration src_;
    bool started_ = false;
  };

 private:
  S seq_;
  // Mutable so that the predicate can be called through the const node pointer even if its call
  // operator is not const.
  mutable Fn fun_;
};

// The elements after the first `count` (a count of 0 or less skips nothing).
template <class S>
class SkipNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  SkipNode(S seq, int count) : seq_(std::move(seq)), count_(count) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const SkipNode& n) : n_(&n), src_(n.seq_) {}
    const T* Step() {
      if (!started_) {
        started_ = true;
        src_.Start();
        for (int i = 0; i < n_->count_; ++i) {
          // A source shorter than the count ends the sequence at once: a count of 1000 over three
          // elements makes four reads, not 1000. With a count of 2 over 5, 6, 7 the loop drops 5
          // and 6, and 7 is returned below.
          if (src_.Next() == nullptr) return nullptr;
        }
      }
      return src_.Next();
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const SkipNode* n_;
    typename S::Enumeration src_;
    bool started_ = false;
  };

 private:
  S seq_;
  int count_;
};

// The elements from the first one the predicate rejects; the predicate is not called after that.
template <class S, class Fn>
class SkipWhileNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  SkipWhileNode(S seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const SkipWhileNode& n) : n_(&n), src_(n.seq_) {}
    const T* Step() {
      if (!started_) {
        started_ = true;
        while (const T* x = src_.Next()) {
          // The element that stops the skipping is itself the first result, so it is returned from
          // inside the loop. With the test x < 3 over 1, 5, 2 this drops 1 and returns 5; the
          // later 2 is passed on untested.
          if (!std::invoke(n_->fun_, *x)) return x;
        }
        return nullptr;
      }
      return src_.Next();
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const SkipWhileNode* n_;
    typename S::Enumeration src_;
    bool started_ = false;
  };

 private:
  S seq_;
  mutable Fn fun_;
};

}  // namespace melodeck::Functional::detail
