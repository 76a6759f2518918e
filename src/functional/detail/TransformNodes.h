#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "functional/Seq.h"

namespace melodeck::Functional::detail {

// Marks a concatenation that yields the source elements themselves.
struct Identity {};

template <class T>
using SeqArray = std::shared_ptr<const std::vector<Seq<T>>>;

// A caller's array read in place (not owned), or an owned one.
template <class T>
SeqArray<T> ReferToArray(const std::vector<Seq<T>>& seqs) {
  return SeqArray<T>(std::shared_ptr<void>(), &seqs);
}
template <class T>
SeqArray<T> OwnArray(std::vector<Seq<T>> seqs) {
  return std::make_shared<const std::vector<Seq<T>>>(std::move(seqs));
}

template <class T, class R, class Fn>
class MapSource final : public RecordedSource<MapSource<T, R, Fn>, R> {
 public:
  MapSource(Seq<T> seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration final : public StepEnumerator<Enumeration, R> {
   public:
    explicit Enumeration(std::shared_ptr<const MapSource> s) : s_(std::move(s)) {}
    const R* Step() {
      if (!src_) src_ = s_->seq_.Open();
      const T* x = src_->Next();
      if (x == nullptr) return nullptr;
      value_.emplace(std::invoke(s_->fun_, *x));
      return &*value_;
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const MapSource> s_;
    EnumeratorPtr<T> src_;
    std::optional<R> value_;
  };

 private:
  Seq<T> seq_;
  mutable Fn fun_;
};

template <class T, class Fn>
class FilterSource final : public RecordedSource<FilterSource<T, Fn>, T> {
 public:
  FilterSource(Seq<T> seq, Fn fun) : seq_(std::move(seq)), fun_(std::move(fun)) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const FilterSource> s) : s_(std::move(s)) {}
    const T* Step() {
      if (!src_) src_ = s_->seq_.Open();
      while (const T* x = src_->Next()) {
        if (std::invoke(s_->fun_, *x)) return x;
      }
      return nullptr;
    }
    void ReleaseSources() { src_.reset(); }

   private:
    std::shared_ptr<const FilterSource> s_;
    EnumeratorPtr<T> src_;
  };

 private:
  Seq<T> seq_;
  mutable Fn fun_;
};

// `head` (when present), then each sequence of `seqs` in index order, one open at a time; the
// array's length and elements are read when the enumeration reaches them.
template <class T, class R, class Fn>
class ConcatSource final : public RecordedSource<ConcatSource<T, R, Fn>, R> {
 public:
  ConcatSource(std::optional<Seq<T>> head, SeqArray<T> seqs, Fn fun)
      : head_(std::move(head)), seqs_(std::move(seqs)), fun_(std::move(fun)) {}

  class Enumeration final : public StepEnumerator<Enumeration, R> {
   public:
    explicit Enumeration(std::shared_ptr<const ConcatSource> s) : s_(std::move(s)) {}
    const R* Step() {
      for (;;) {
        if (!inner_) {
          if (!headTaken_ && s_->head_) {
            headTaken_ = true;
            inner_ = s_->head_->Open();
          } else {
            headTaken_ = true;
            if (index_ >= s_->seqs_->size()) return nullptr;
            inner_ = (*s_->seqs_)[index_].Open();
            ++index_;
          }
        }
        if (const T* x = inner_->Next()) {
          if constexpr (std::is_same_v<Fn, Identity>) {
            return x;
          } else {
            value_.emplace(std::invoke(s_->fun_, *x));
            return &*value_;
          }
        }
        inner_.reset();
      }
    }
    void ReleaseSources() { inner_.reset(); }

   private:
    std::shared_ptr<const ConcatSource> s_;
    EnumeratorPtr<T> inner_;
    size_t index_ = 0;
    bool headTaken_ = false;
    std::optional<R> value_;
  };

 private:
  std::optional<Seq<T>> head_;
  SeqArray<T> seqs_;
  mutable Fn fun_;
};

// Passes over `seq` again and again: `count` times, or without end while passes yield
// something (a pass that yields nothing ends an endless cycle).
template <class T>
class CycleSource final : public RecordedSource<CycleSource<T>, T> {
 public:
  CycleSource(Seq<T> seq, std::optional<int> count) : seq_(std::move(seq)), count_(count) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const CycleSource> s) : s_(std::move(s)), remaining_(s_->count_.value_or(0)) {}
    const T* Step() {
      for (;;) {
        if (!inner_) {
          if (s_->count_) {
            if (remaining_ <= 0) return nullptr;
            --remaining_;
          }
          inner_ = s_->seq_.Open();
          passYielded_ = false;
        }
        if (const T* x = inner_->Next()) {
          passYielded_ = true;
          return x;
        }
        inner_.reset();
        if (!s_->count_ && !passYielded_) return nullptr;
      }
    }
    void ReleaseSources() { inner_.reset(); }

   private:
    std::shared_ptr<const CycleSource> s_;
    EnumeratorPtr<T> inner_;
    int remaining_;
    bool passYielded_ = false;
  };

 private:
  Seq<T> seq_;
  std::optional<int> count_;
};

// Reads a list source in place, any other source copied at the first advance; last first.
template <class T>
class ReverseSource final : public RecordedSource<ReverseSource<T>, T> {
 public:
  explicit ReverseSource(Seq<T> seq) : seq_(std::move(seq)) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const ReverseSource> s) : s_(std::move(s)) {}
    const T* Step() {
      if (!started_) {
        started_ = true;
        list_ = s_->seq_.AsIndexedList();
        if (list_ != nullptr) {
          index_ = static_cast<long long>(list_->Count()) - 1;
        } else {
          EnumeratorPtr<T> src = s_->seq_.Open();
          while (const T* x = src->Next()) buffer_.push_back(*x);
          index_ = static_cast<long long>(buffer_.size()) - 1;
        }
      }
      if (index_ < 0) return nullptr;
      const auto i = static_cast<size_t>(index_--);
      return list_ != nullptr ? &list_->At(i) : &buffer_[i];
    }
    void ReleaseSources() {}

   private:
    std::shared_ptr<const ReverseSource> s_;
    const IndexedList<T>* list_ = nullptr;
    std::vector<T> buffer_;
    long long index_ = -1;
    bool started_ = false;
  };

 private:
  Seq<T> seq_;
};

}  // namespace melodeck::Functional::detail
