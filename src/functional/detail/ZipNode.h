#pragma once

#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "functional/Enumerator.h"
#include "functional/detail/NodeBase.h"
#include "functional/detail/TransformNodes.h"

namespace melodeck::Functional::detail {

template <class Fn, class... Ss>
struct ZipResult {
  using type = ResultOf<Fn, typename Ss::value_type...>;
};
template <class... Ss>
struct ZipResult<Identity, Ss...> {
  using type = std::tuple<typename Ss::value_type...>;
};

// Walks the sources side by side and ends with the shortest. Sources are opened in argument
// order at the first advance, advanced in argument order up to the first that ends, and
// released last source first. With Fn = Identity the result is the tuple of the elements.
template <class Fn, class... Ss>
class ZipNode : public NodeBase<typename ZipResult<Fn, Ss...>::type> {
  using R = typename ZipResult<Fn, Ss...>::type;
  static constexpr size_t N = sizeof...(Ss);

 public:
  explicit ZipNode(Fn fun, Ss... seqs) : fun_(std::move(fun)), seqs_(std::move(seqs)...) {}

  class Enumeration : public StepEnumerator<Enumeration, R> {
   public:
    explicit Enumeration(const ZipNode& n) : Enumeration(n, std::make_index_sequence<N>{}) {}
    Enumeration(const Enumeration&) = delete;
    Enumeration& operator=(const Enumeration&) = delete;
    ~Enumeration() { ReleaseSources(); }

    const R* Step() { return StepImpl(std::make_index_sequence<N>{}); }
    void ReleaseSources() { ReleaseFrom<N>(); }

   private:
    template <size_t... I>
    const R* StepImpl(std::index_sequence<I...>) {
      if (!opened_) {
        opened_ = true;
        (std::get<I>(srcs_).Start(), ...);
      }
      bool all = true;
      // Short-circuits at the first source that ends.
      (void)((all = (std::get<I>(current_) = std::get<I>(srcs_).Next()) != nullptr) && ...);
      if (!all) return nullptr;
      if constexpr (std::is_same_v<Fn, Identity>) {
        value_.emplace(*std::get<I>(current_)...);
      } else {
        value_.emplace(std::invoke(n_->fun_, *std::get<I>(current_)...));
      }
      return &*value_;
    }
    template <size_t... I>
    Enumeration(const ZipNode& n, std::index_sequence<I...>) : n_(&n), srcs_(std::get<I>(n.seqs_)...) {}

    template <size_t K>
    void ReleaseFrom() {
      if constexpr (K > 0) {
        std::get<K - 1>(srcs_).Release();
        ReleaseFrom<K - 1>();
      }
    }

    const ZipNode* n_;
    std::tuple<typename Ss::Enumeration...> srcs_;
    std::tuple<const typename Ss::value_type*...> current_;
    std::optional<R> value_;
    bool opened_ = false;
  };

 private:
  mutable Fn fun_;
  std::tuple<Ss...> seqs_;
};

}  // namespace melodeck::Functional::detail
