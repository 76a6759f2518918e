#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "functional/Seq.h"

namespace melodeck::Functional::detail {

// `startValue`, then each running accumulator; the source is opened at the second advance.
template <class T, class R, class Fn>
class ScanSource final : public RecordedSource<ScanSource<T, R, Fn>, R> {
 public:
  ScanSource(Seq<T> seq, Fn fun, R startValue) : seq_(std::move(seq)), fun_(std::move(fun)), start_(std::move(startValue)) {}

  class Enumeration final : public StepEnumerator<Enumeration, R> {
   public:
    explicit Enumeration(std::shared_ptr<const ScanSource> s) : s_(std::move(s)) {}
    const R* Step() {
      if (!acc_) {
        acc_.emplace(s_->start_);
        return &*acc_;
      }
      if (!src_) src_ = s_->seq_.Open();
      const T* x = src_->Next();
      if (x == nullptr) return nullptr;
      acc_.emplace(std::invoke(s_->fun_, std::move(*acc_), *x));
      return &*acc_;
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const ScanSource> s_;
    EnumeratorPtr<T> src_;
    std::optional<R> acc_;
  };

 private:
  Seq<T> seq_;
  mutable Fn fun_;
  R start_;
};

// The first element (the default value for an empty source), then each running accumulator.
template <class T, class Fn>
class Scan1Source final : public RecordedSource<Scan1Source<T, Fn>, T> {
 public:
  Scan1Source(Seq<T> seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const Scan1Source> s) : s_(std::move(s)) {}
    const T* Step() {
      if (!src_) {
        src_ = s_->seq_.Open();
        const T* x = src_->Next();
        acc_.emplace(x != nullptr ? *x : T{});
        return &*acc_;
      }
      const T* x = src_->Next();
      if (x == nullptr) return nullptr;
      acc_.emplace(std::invoke(s_->fun_, std::move(*acc_), *x));
      return &*acc_;
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const Scan1Source> s_;
    EnumeratorPtr<T> src_;
    std::optional<T> acc_;
  };

 private:
  Seq<T> seq_;
  mutable Fn fun_;
};

}  // namespace melodeck::Functional::detail
