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
    explicit Enumeration(const TailNode& n) : n_(&n) {}
    const T* Step() {
      if (!src_) {
        src_.emplace(n_->seq_);
        (void)src_->Next();
      }
      return src_->Next();
    }
    void ReleaseSources() { src_.reset(); }

   private:
    const TailNode* n_;
    std::optional<typename S::Enumeration> src_;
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
    explicit Enumeration(const TakeNode& n) : n_(&n), remaining_(n.count_) {}
    const T* Step() {
      if (!src_) src_.emplace(n_->seq_);
      if (remaining_ <= 0) return nullptr;
      --remaining_;
      return src_->Next();
    }
    void ReleaseSources() { src_.reset(); }

   private:
    const TakeNode* n_;
    std::optional<typename S::Enumeration> src_;
    int remaining_;
  };

 private:
  S seq_;
  int count_;
};

template <class S, class Fn>
class TakeWhileNode : public NodeBase<typename S::value_type> {
  using T = typename S::value_type;

 public:
  TakeWhileNode(S seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const TakeWhileNode& n) : n_(&n) {}
    const T* Step() {
      if (!src_) src_.emplace(n_->seq_);
      const T* x = src_->Next();
      if (x == nullptr || !std::invoke(n_->fun_, *x)) return nullptr;
      return x;
    }
    void ReleaseSources() { src_.reset(); }

   private:
    const TakeWhileNode* n_;
    std::optional<typename S::Enumeration> src_;
  };

 private:
  S seq_;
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
    explicit Enumeration(const SkipNode& n) : n_(&n) {}
    const T* Step() {
      if (!src_) {
        src_.emplace(n_->seq_);
        for (int i = 0; i < n_->count_; ++i) {
          if (src_->Next() == nullptr) return nullptr;
        }
      }
      return src_->Next();
    }
    void ReleaseSources() { src_.reset(); }

   private:
    const SkipNode* n_;
    std::optional<typename S::Enumeration> src_;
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
    explicit Enumeration(const SkipWhileNode& n) : n_(&n) {}
    const T* Step() {
      if (!src_) {
        src_.emplace(n_->seq_);
        while (const T* x = src_->Next()) {
          if (!std::invoke(n_->fun_, *x)) return x;
        }
        return nullptr;
      }
      return src_->Next();
    }
    void ReleaseSources() { src_.reset(); }

   private:
    const SkipWhileNode* n_;
    std::optional<typename S::Enumeration> src_;
  };

 private:
  S seq_;
  mutable Fn fun_;
};

}  // namespace melodeck::Functional::detail
