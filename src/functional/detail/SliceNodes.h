#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "functional/Seq.h"

namespace melodeck::Functional::detail {

// Every element but the first.
template <class T>
class TailSource final : public RecordedSource<TailSource<T>, T> {
 public:
  explicit TailSource(Seq<T> seq) : seq_(std::move(seq)) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const TailSource> s) : s_(std::move(s)) {}
    const T* Step() {
      if (!src_) {
        src_ = s_->seq_.Open();
        (void)src_->Next();
      }
      return src_->Next();
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const TailSource> s_;
    EnumeratorPtr<T> src_;
  };

 private:
  Seq<T> seq_;
};

// The first `count` elements; the source is never advanced past the count-th.
template <class T>
class TakeSource final : public RecordedSource<TakeSource<T>, T> {
 public:
  TakeSource(Seq<T> seq, int count) : seq_(std::move(seq)), count_(count) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const TakeSource> s) : s_(std::move(s)), remaining_(s_->count_) {}
    const T* Step() {
      if (!src_) src_ = s_->seq_.Open();
      if (remaining_ <= 0) return nullptr;
      --remaining_;
      return src_->Next();
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const TakeSource> s_;
    EnumeratorPtr<T> src_;
    int remaining_;
  };

 private:
  Seq<T> seq_;
  int count_;
};

template <class T, class Fn>
class TakeWhileSource final : public RecordedSource<TakeWhileSource<T, Fn>, T> {
 public:
  TakeWhileSource(Seq<T> seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const TakeWhileSource> s) : s_(std::move(s)) {}
    const T* Step() {
      if (!src_) src_ = s_->seq_.Open();
      const T* x = src_->Next();
      if (x == nullptr || !std::invoke(s_->fun_, *x)) return nullptr;
      return x;
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const TakeWhileSource> s_;
    EnumeratorPtr<T> src_;
  };

 private:
  Seq<T> seq_;
  mutable Fn fun_;
};

// The elements after the first `count` (a count of 0 or less skips nothing).
template <class T>
class SkipSource final : public RecordedSource<SkipSource<T>, T> {
 public:
  SkipSource(Seq<T> seq, int count) : seq_(std::move(seq)), count_(count) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const SkipSource> s) : s_(std::move(s)) {}
    const T* Step() {
      if (!src_) {
        src_ = s_->seq_.Open();
        for (int i = 0; i < s_->count_; ++i) {
          if (src_->Next() == nullptr) return nullptr;
        }
      }
      return src_->Next();
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const SkipSource> s_;
    EnumeratorPtr<T> src_;
  };

 private:
  Seq<T> seq_;
  int count_;
};

// The elements from the first one the predicate rejects; the predicate is not called after that.
template <class T, class Fn>
class SkipWhileSource final : public RecordedSource<SkipWhileSource<T, Fn>, T> {
 public:
  SkipWhileSource(Seq<T> seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const SkipWhileSource> s) : s_(std::move(s)) {}
    const T* Step() {
      if (!src_) {
        src_ = s_->seq_.Open();
        while (const T* x = src_->Next()) {
          if (!std::invoke(s_->fun_, *x)) return x;
        }
        return nullptr;
      }
      return src_->Next();
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const SkipWhileSource> s_;
    EnumeratorPtr<T> src_;
  };

 private:
  Seq<T> seq_;
  mutable Fn fun_;
};

}  // namespace melodeck::Functional::detail
