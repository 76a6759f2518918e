#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "functional/Seq.h"
#include "functional/detail/TransformNodes.h"

namespace melodeck::Functional::detail {

// Walks the sources side by side and ends with the shortest. Sources are opened in argument
// order at the first advance, advanced in argument order up to the first that ends, and
// released last source first. With Fn = Identity the result is the tuple of the elements.
template <class R, class Fn, class... Ts>
class ZipSource final : public RecordedSource<ZipSource<R, Fn, Ts...>, R> {
  static constexpr size_t N = sizeof...(Ts);

 public:
  ZipSource(Fn fun, Seq<Ts>... seqs) : fun_(std::move(fun)), seqs_(std::move(seqs)...) {}

  class Enumeration final : public StepEnumerator<Enumeration, R> {
   public:
    explicit Enumeration(std::shared_ptr<const ZipSource> s) : s_(std::move(s)) {}
    ~Enumeration() override { ReleaseSources(); }

    const R* Step() { return StepImpl(std::make_index_sequence<N>{}); }
    void ReleaseSources() { ReleaseFrom<N>(); }

   private:
    template <size_t... I>
    const R* StepImpl(std::index_sequence<I...>) {
      if (!opened_) {
        opened_ = true;
        (Open<I>(), ...);
      }
      bool all = true;
      // Short-circuits at the first source that ends.
      (void)((all = (std::get<I>(current_) = std::get<I>(srcs_)->Next()) != nullptr) && ...);
      if (!all) return nullptr;
      if constexpr (std::is_same_v<Fn, Identity>) {
        value_.emplace(*std::get<I>(current_)...);
      } else {
        value_.emplace(std::invoke(s_->fun_, *std::get<I>(current_)...));
      }
      return &*value_;
    }
    template <size_t I>
    void Open() {
      std::get<I>(srcs_) = std::get<I>(s_->seqs_).Open();
    }
    template <size_t K>
    void ReleaseFrom() {
      if constexpr (K > 0) {
        std::get<K - 1>(srcs_).reset();
        ReleaseFrom<K - 1>();
      }
    }

    std::shared_ptr<const ZipSource> s_;
    std::tuple<EnumeratorPtr<Ts>...> srcs_;
    std::tuple<const Ts*...> current_;
    std::optional<R> value_;
    bool opened_ = false;
  };

 private:
  mutable Fn fun_;
  std::tuple<Seq<Ts>...> seqs_;
};

}  // namespace melodeck::Functional::detail
