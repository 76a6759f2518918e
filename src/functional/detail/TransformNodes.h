/*
 * Provides the lazy nodes that map, filter, join, repeat and reverse sequences. A node only stores
 * its source and arguments; the work happens in its Enumeration, whose Step pulls from the source
 * and returns a pointer, or null at the end. A value made by a function is kept in the enumeration
 * until the next one replaces it, while filtered, cycled and plainly joined elements are passed on
 * by the source's own pointer. Functions live in the node and are shared by its enumerations.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "functional/Enumerator.h"
#include "functional/Seq.h"
#include "functional/detail/NodeBase.h"

namespace melodeck::Functional::detail {

// Marks a concatenation or zip that yields the source elements themselves.
struct Identity {};

// A sequence of nothing (the head of a concatenation that has none).
template <class T>
class EmptyNode : public NodeBase<T> {
 public:
  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const EmptyNode&) {}
    const T* Step() { return nullptr; }
    void ReleaseSources() {}
  };
};

// Decayed, so a function that returns a reference still gives a type that can be stored by value.
// The function is called as an lvalue with const arguments.
template <class Fn, class... A>
using ResultOf = std::decay_t<std::invoke_result_t<Fn&, const A&...>>;

template <class T>
using SeqArray = std::shared_ptr<const std::vector<Seq<T>>>;

// A caller's array read in place (not owned), or an owned one.
template <class T>
SeqArray<T> ReferToArray(const std::vector<Seq<T>>& seqs) {
  // The aliasing constructor with an empty owner gives a pointer that counts and deletes nothing,
  // so the caller's vector must outlive the nodes that hold it.
  return SeqArray<T>(std::shared_ptr<void>(), &seqs);
}
template <class T>
SeqArray<T> OwnArray(std::vector<Seq<T>> seqs) {
  return std::make_shared<const std::vector<Seq<T>>>(std::move(seqs));
}

template <class S, class Fn>
class MapNode : public NodeBase<ResultOf<Fn, typename S::value_type>> {
  using T = typename S::value_type;
  using R = ResultOf<Fn, T>;

 public:
  MapNode(S seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration : public StepEnumerator<Enumeration, R> {
   public:
    explicit Enumeration(const MapNode& n) : n_(&n), src_(n.seq_) {}
    const R* Step() {
      const T* x = src_.Next();
      if (x == nullptr) return nullptr;
      // The function runs once for each element, at the advance that reaches it. Emplacing
      // replaces the previous result without needing R to be assignable.
      value_.emplace(std::invoke(n_->fun_, *x));
      return &*value_;
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const MapNode* n_;
    typename S::Enumeration src_;
    std::optional<R> value_;
  };

 private:
  S seq_;
  mutable Fn fun_;
};

template <class S, class Fn>
class FilterNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  FilterNode(S seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const FilterNode& n) : n_(&n), src_(n.seq_) {}
    const T* Step() {
      // One advance may read several source elements: with a test for even numbers over 1, 2, 3,
      // 4, the first reads 1 and 2 and returns 2.
      while (const T* x = src_.Next()) {
        if (std::invoke(n_->fun_, *x)) return x;
      }
      return nullptr;
    }
    void ReleaseSources() { src_.Release(); }

   private:
    const FilterNode* n_;
    typename S::Enumeration src_;
  };

 private:
  S seq_;
  mutable Fn fun_;
};

// `head`, then each sequence of `seqs` in index order, one open at a time; the
// array's length and elements are read when the enumeration reaches them. With Fn = Identity
// the elements themselves, else fun(x) for each.
template <class T, class Fn>
struct MappedType {
  using type = ResultOf<Fn, T>;
};
// Identity cannot be called, so ResultOf would not compile for it; this specialization names the
// element type directly.
template <class T>
struct MappedType<T, Identity> {
  using type = T;
};

template <class S, class Fn>
class ConcatNode : public NodeBase<typename MappedType<typename S::value_type, Fn>::type> {
  using T = typename S::value_type;
  using R = typename MappedType<T, Fn>::type;

 public:
  ConcatNode(S head, SeqArray<T> seqs, Fn fun)
      : head_(std::move(head)), seqs_(std::move(seqs)), fun_(std::move(fun)) {}

  class Enumeration : public StepEnumerator<Enumeration, R> {
   public:
    explicit Enumeration(const ConcatNode& n) : n_(&n), head_(n.head_) {}
    const R* Step() {
      if (!headDone_) {
        if (const T* x = head_.Next()) return Out(x);
        // The head is released before another sequence is opened, which keeps at most one of them
        // open.
        head_.Release();
        headDone_ = true;
      }
      for (;;) {
        if (!inner_) {
          if (index_ >= n_->seqs_->size()) return nullptr;
          inner_ = (*n_->seqs_)[index_].Open();
          // Already names the sequence after the open one, so closing `inner_` is enough to move
          // on.
          ++index_;
        }
        if (const T* x = inner_->Next()) return Out(x);
        // Closing the finished sequence makes the loop open the next, so empty ones are passed
        // over within one advance: an empty head followed by {} and {4} returns 4 at the first
        // advance.
        inner_.reset();
      }
    }
    void ReleaseSources() {
      head_.Release();
      inner_.reset();
    }

   private:
    const R* Out(const T* x) {
      // Elements are passed on without a copy here, and `value_` stays empty.
      if constexpr (std::is_same_v<Fn, Identity>) {
        return x;
      } else {
        value_.emplace(std::invoke(n_->fun_, *x));
        return &*value_;
      }
    }

    const ConcatNode* n_;
    typename S::Enumeration head_;
    EnumeratorPtr<T> inner_;
    size_t index_ = 0;
    bool headDone_ = false;
    std::optional<R> value_;
  };

 private:
  S head_;
  SeqArray<T> seqs_;
  mutable Fn fun_;
};

// Passes over `seq` again and again: `count` times, or without end while passes yield
// something (a pass that yields nothing ends an endless cycle).
template <class S>
class CycleNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  CycleNode(S seq, std::optional<int> count) : seq_(std::move(seq)), count_(count) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    // The 0 that stands in for a missing count is not used, since `remaining_` is only read when
    // there is a count.
    explicit Enumeration(const CycleNode& n) : n_(&n), remaining_(n.count_.value_or(0)) {}
    const T* Step() {
      for (;;) {
        if (!inner_) {
          // The count is spent when a pass opens, not when it ends. A count of 2 over 1, 2 gives
          // 1, 2, 1, 2, and the third opening finds nothing left.
          if (n_->count_) {
            if (remaining_ <= 0) return nullptr;
            --remaining_;
          }
          // Each pass is a new enumeration of the same source node, so the functions of a mapped
          // or filtered source run again in each pass.
          inner_ = std::make_unique<typename S::Enumeration>(n_->seq_);
          passYielded_ = false;
        }
        if (const T* x = inner_->Next()) {
          passYielded_ = true;
          return x;
        }
        inner_.reset();
        // Without this check an endless cycle over an empty source would loop here forever. A
        // counted cycle needs no such check, as each empty pass still uses up one of its count.
        if (!n_->count_ && !passYielded_) return nullptr;
      }
    }
    void ReleaseSources() { inner_.reset(); }

   private:
    const CycleNode* n_;
    std::unique_ptr<typename S::Enumeration> inner_;
    int remaining_;
    bool passYielded_ = false;
  };

 private:
  S seq_;
  std::optional<int> count_;
};

// Reads a list source in place, any other source copied at the first advance; last first.
template <class S>
class ReverseNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  explicit ReverseNode(S seq) : seq_(std::move(seq)) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const ReverseNode& n) : n_(&n) {}
    const T* Step() {
      if (!started_) {
        started_ = true;
        // Asked for at the first advance, not at construction, so the length used is the one the
        // list has then; elements appended later are not seen.
        list_ = n_->seq_.AsIndexedList();
        if (list_ != nullptr) {
          // Signed, so that an empty list gives -1 and ends at the check below. Three elements
          // give the indices 2, 1, 0 and then -1.
          index_ = static_cast<long long>(list_->Count()) - 1;
        } else {
          // The source has to be read to its end before its last element is known, so it must be
          // finite. Its enumeration is local and closes once the copy is made, which leaves
          // ReleaseSources nothing to do.
          typename S::Enumeration src(n_->seq_);
          while (const T* x = src.Next()) buffer_.push_back(*x);
          index_ = static_cast<long long>(buffer_.size()) - 1;
        }
      }
      if (index_ < 0) return nullptr;
      const auto i = static_cast<size_t>(index_--);
      return list_ != nullptr ? &list_->At(i) : &buffer_[i];
    }
    void ReleaseSources() {}

   private:
    const ReverseNode* n_;
    const IndexedList<T>* list_ = nullptr;
    std::vector<T> buffer_;
    long long index_ = -1;
    bool started_ = false;
  };

 private:
  S seq_;
};

}  // namespace melodeck::Functional::detail
