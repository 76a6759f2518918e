#pragma once

#include <compare>
#include <concepts>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "functional/Lazy.h"
#include "functional/Seq.h"
#include "functional/detail/ScanNodes.h"
#include "functional/detail/SliceNodes.h"
#include "functional/detail/ToNode.h"
#include "functional/detail/TransformNodes.h"
#include "functional/detail/ZipNode.h"

namespace melodeck::Functional {

namespace detail {

// A sequence (Seq or typed) or a container of T.
template <class S, class T>
concept SeqOf = ((IsSeq<std::remove_cvref_t<S>>::value || IsLazy<std::remove_cvref_t<S>>::value) &&
                 std::same_as<SeqElement<S>, T>) ||
                ContainerOf<S, T>;

// The three-way comparison of `a` with `b`: negative, zero or positive.
template <class A>
int CompareTo(const A& a, const A& b) {
  if constexpr (std::three_way_comparable<A>) {
    const auto c = a <=> b;
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  } else {
    return a < b ? -1 : (b < a ? 1 : 0);
  }
}

// Signed integer totals wrap instead of overflowing.
template <class N>
N Add(N a, N b) {
  if constexpr (std::is_integral_v<N> && std::is_signed_v<N>) {
    using U = std::make_unsigned_t<N>;
    return static_cast<N>(static_cast<U>(a) + static_cast<U>(b));
  } else {
    return a + b;
  }
}

template <class Node>
Lazy<Node> MakeLazy(Node node) {
  return Lazy<Node>(std::move(node));
}

}  // namespace detail

// Operations on sequences (Seq, the typed results of these operations, or any container), the
// sequence first. The lazy ones only record their arguments and return a typed result that
// converts to Seq<T>; every enumeration starts again from the arguments. The eager ones
// enumerate once at the call and release the enumeration on every path out.
class FunctionalExtensions {
 public:
  FunctionalExtensions() = delete;

  // ---- transforms

  template <class S, class Fn>
  static auto Map(S&& seq, Fn fun) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::MapNode<N, Fn>(detail::ToNode(std::forward<S>(seq)), std::move(fun)));
  }

  template <class S, class Fn>
  static auto Filter(S&& seq, Fn fun) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::FilterNode<N, Fn>(detail::ToNode(std::forward<S>(seq)), std::move(fun)));
  }

  // The elements of `seq1`, then those of `seq2`; nothing of `seq2` is touched before `seq1` ends.
  template <class S, class O>
    requires detail::SeqOf<O, SeqElement<S>>
  static auto Append(S&& seq1, O&& seq2) {
    using T = SeqElement<S>;
    return Joined(std::forward<S>(seq1), detail::OwnArray<T>({AsSeq(std::forward<O>(seq2))}));
  }
  // The elements of `seq1`, then the given items.
  template <class S, class... Items>
    requires(sizeof...(Items) != 1 || (!detail::SeqOf<Items, SeqElement<S>> && ...)) &&
            (std::convertible_to<Items, SeqElement<S>> && ...)
  static auto Append(S&& seq1, Items&&... items) {
    using T = SeqElement<S>;
    std::vector<T> tail;
    tail.reserve(sizeof...(Items));
    (tail.emplace_back(std::forward<Items>(items)), ...);
    return Append(std::forward<S>(seq1), std::move(tail));
  }

  // `seq`, then every sequence of `otherSeqs` in order. An array given as an lvalue is read in
  // place (its length and elements when the enumeration reaches them).
  template <class S, class... O>
    requires(detail::SeqOf<O, SeqElement<S>> && ...)
  static auto Concat(S&& seq, O&&... otherSeqs) {
    using T = SeqElement<S>;
    return Joined(std::forward<S>(seq), detail::OwnArray<T>({AsSeq(std::forward<O>(otherSeqs))...}));
  }
  template <class S>
  static auto Concat(S&& seq, const std::vector<Seq<SeqElement<S>>>& otherSeqs) {
    return Joined(std::forward<S>(seq), detail::ReferToArray(otherSeqs));
  }
  template <class S>
  static auto Concat(S&& seq, std::vector<Seq<SeqElement<S>>>&& otherSeqs) {
    return Joined(std::forward<S>(seq), detail::OwnArray(std::move(otherSeqs)));
  }

  // `fun(x)` for every element of `seq` and then of `otherSeqs`: one result per element.
  template <class S, class Fn, class... O>
    requires(detail::SeqOf<O, SeqElement<S>> && ...)
  static auto ConcatMap(S&& seq, Fn fun, O&&... otherSeqs) {
    using T = SeqElement<S>;
    return Joined(std::forward<S>(seq), detail::OwnArray<T>({AsSeq(std::forward<O>(otherSeqs))...}), std::move(fun));
  }
  template <class S, class Fn>
  static auto ConcatMap(S&& seq, Fn fun, const std::vector<Seq<SeqElement<S>>>& otherSeqs) {
    return Joined(std::forward<S>(seq), detail::ReferToArray(otherSeqs), std::move(fun));
  }
  template <class S, class Fn>
  static auto ConcatMap(S&& seq, Fn fun, std::vector<Seq<SeqElement<S>>>&& otherSeqs) {
    return Joined(std::forward<S>(seq), detail::OwnArray(std::move(otherSeqs)), std::move(fun));
  }

  // The elements over and over; ends after a pass that yields nothing.
  template <class S>
  static auto Cycle(S&& seq) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::CycleNode<N>(detail::ToNode(std::forward<S>(seq)), std::nullopt));
  }
  // The elements `count` times over (nothing for count <= 0).
  template <class S>
  static auto Cycle(S&& seq, int count) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::CycleNode<N>(detail::ToNode(std::forward<S>(seq)), count));
  }

  // Last first. A list source is read in place and must not change during the enumeration.
  template <class S>
  static auto Reverse(S&& seq) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::ReverseNode<N>(detail::ToNode(std::forward<S>(seq))));
  }

  // ---- slicing and element access

  template <class S>
  [[nodiscard]] static bool Null(S&& seq) {
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    return e.Next() == nullptr;
  }
  // Counts by enumerating; a stored count is never used.
  template <class S>
  [[nodiscard]] static int Length(S&& seq) {
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    int n = 0;
    while (e.Next() != nullptr) ++n;
    return n;
  }
  // The first element, or the default value of the element type when there is none.
  template <class S>
  [[nodiscard]] static SeqElement<S> Head(S&& seq) {
    return HeadOrDefault(std::forward<S>(seq));
  }
  template <class S>
  [[nodiscard]] static SeqElement<S> HeadOrDefault(S&& seq) {
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    const auto* x = e.Next();
    return x != nullptr ? *x : SeqElement<S>{};
  }

  template <class S>
  static auto Tail(S&& seq) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::TailNode<N>(detail::ToNode(std::forward<S>(seq))));
  }
  template <class S>
  static auto Take(S&& seq, int count) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::TakeNode<N>(detail::ToNode(std::forward<S>(seq)), count));
  }
  template <class S, class Fn>
  static auto TakeWhile(S&& seq, Fn fun) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::TakeWhileNode<N, Fn>(detail::ToNode(std::forward<S>(seq)), std::move(fun)));
  }
  template <class S>
  static auto Skip(S&& seq, int count) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::SkipNode<N>(detail::ToNode(std::forward<S>(seq)), count));
  }
  template <class S, class Fn>
  static auto SkipWhile(S&& seq, Fn fun) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::SkipWhileNode<N, Fn>(detail::ToNode(std::forward<S>(seq)), std::move(fun)));
  }

  // ---- folds, scans and reductions

  template <class S, class Fn>
  [[nodiscard]] static bool All(S&& seq, Fn fun) {
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    while (const auto* x = e.Next()) {
      if (!std::invoke(fun, *x)) return false;
    }
    return true;
  }
  template <class S, class Fn>
  [[nodiscard]] static bool Any(S&& seq, Fn fun) {
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    while (const auto* x = e.Next()) {
      if (std::invoke(fun, *x)) return true;
    }
    return false;
  }
  // From the left: fun(accumulator, element), starting at `startValue`.
  template <class S, class Fn, class R>
  [[nodiscard]] static R Fold(S&& seq, Fn fun, R startValue) {
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    R acc = std::move(startValue);
    while (const auto* x = e.Next()) acc = std::invoke(fun, std::move(acc), *x);
    return acc;
  }
  // From the left, starting at the first element (the default value when empty).
  template <class S, class Fn>
  [[nodiscard]] static SeqElement<S> Fold1(S&& seq, Fn fun) {
    using T = SeqElement<S>;
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    const T* first = e.Next();
    if (first == nullptr) return T{};
    T acc = *first;
    while (const T* x = e.Next()) acc = std::invoke(fun, std::move(acc), *x);
    return acc;
  }
  // `startValue`, then each intermediate accumulator of Fold.
  template <class S, class Fn, class R>
  static auto Scan(S&& seq, Fn fun, R startValue) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(
        detail::ScanNode<N, R, Fn>(detail::ToNode(std::forward<S>(seq)), std::move(fun), std::move(startValue)));
  }
  // The first element, then each intermediate accumulator of Fold1 (one default value when empty).
  template <class S, class Fn>
  static auto Scan1(S&& seq, Fn fun) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(detail::Scan1Node<N, Fn>(detail::ToNode(std::forward<S>(seq)), std::move(fun)));
  }

  // Added from the left in the element type's own arithmetic (float in single precision;
  // signed integer totals wrap).
  template <class S>
  [[nodiscard]] static SeqElement<S> Sum(S&& seq) {
    using T = SeqElement<S>;
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    T total{};
    while (const T* x = e.Next()) total = detail::Add(total, *x);
    return total;
  }
  template <class S, class Fn>
  [[nodiscard]] static auto Sum(S&& seq, Fn fun) {
    using R = detail::ResultOf<Fn, SeqElement<S>>;
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    R total{};
    while (const auto* x = e.Next()) total = detail::Add<R>(total, std::invoke(fun, *x));
    return total;
  }

  // The greatest element, the first of equal ones; the default value when empty.
  template <class S>
  [[nodiscard]] static SeqElement<S> Max(S&& seq) {
    return Best(std::forward<S>(seq), -1);
  }
  template <class S>
  [[nodiscard]] static SeqElement<S> Min(S&& seq) {
    return Best(std::forward<S>(seq), 1);
  }
  // The element with the greatest key, the first of equal keys; `fun` runs once per element.
  // An empty sequence gives the default value without calling `fun`.
  template <class S, class Fn>
  [[nodiscard]] static SeqElement<S> MaxBy(S&& seq, Fn fun) {
    return BestBy(std::forward<S>(seq), std::move(fun), -1);
  }
  template <class S, class Fn>
  [[nodiscard]] static SeqElement<S> MinBy(S&& seq, Fn fun) {
    return BestBy(std::forward<S>(seq), std::move(fun), 1);
  }

  // A new list of all elements; a list source is copied.
  template <class S>
  [[nodiscard]] static std::vector<SeqElement<S>> ToList(S&& seq) {
    using T = SeqElement<S>;
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    std::vector<T> out;
    while (const T* x = e.Next()) out.push_back(*x);
    return out;
  }

  // ---- zips: side by side, ending with the shortest source

  template <class S1, class S2>
  static auto Zip(S1&& seq1, S2&& seq2) {
    return Zipped(detail::Identity{}, std::forward<S1>(seq1), std::forward<S2>(seq2));
  }
  template <class S1, class S2, class Fn>
  static auto ZipWith(S1&& seq1, S2&& seq2, Fn fun) {
    return Zipped(std::move(fun), std::forward<S1>(seq1), std::forward<S2>(seq2));
  }
  template <class S1, class S2, class S3>
  static auto Zip3(S1&& seq1, S2&& seq2, S3&& seq3) {
    return Zipped(detail::Identity{}, std::forward<S1>(seq1), std::forward<S2>(seq2), std::forward<S3>(seq3));
  }
  template <class S1, class S2, class S3, class Fn>
  static auto ZipWith3(S1&& seq1, S2&& seq2, S3&& seq3, Fn fun) {
    return Zipped(std::move(fun), std::forward<S1>(seq1), std::forward<S2>(seq2), std::forward<S3>(seq3));
  }
  template <class S1, class S2, class S3, class S4>
  static auto Zip4(S1&& seq1, S2&& seq2, S3&& seq3, S4&& seq4) {
    return Zipped(detail::Identity{}, std::forward<S1>(seq1), std::forward<S2>(seq2), std::forward<S3>(seq3),
                  std::forward<S4>(seq4));
  }
  template <class S1, class S2, class S3, class S4, class Fn>
  static auto ZipWith4(S1&& seq1, S2&& seq2, S3&& seq3, S4&& seq4, Fn fun) {
    return Zipped(std::move(fun), std::forward<S1>(seq1), std::forward<S2>(seq2), std::forward<S3>(seq3),
                  std::forward<S4>(seq4));
  }

  // The concatenation of an array of sequences (shared with F).
  template <class T, class Fn = detail::Identity>
  static auto Concatenation(detail::SeqArray<T> seqs, Fn fun = {}) {
    return detail::MakeLazy(detail::ConcatNode<detail::EmptyNode<T>, Fn>({}, std::move(seqs), std::move(fun)));
  }

 private:
  template <class S, class Fn = detail::Identity>
  static auto Joined(S&& head, detail::SeqArray<SeqElement<S>> seqs, Fn fun = {}) {
    using N = detail::NodeOf<S>;
    return detail::MakeLazy(
        detail::ConcatNode<N, Fn>(detail::ToNode(std::forward<S>(head)), std::move(seqs), std::move(fun)));
  }

  template <class Fn, class... S>
  static auto Zipped(Fn fun, S&&... seqs) {
    return detail::MakeLazy(detail::ZipNode<Fn, detail::NodeOf<S>...>(std::move(fun), detail::ToNode(std::forward<S>(seqs))...));
  }

  // `sign` -1 keeps the greatest, 1 the least: a candidate replaces the best when
  // CompareTo(best, candidate) has that sign.
  template <class S>
  static SeqElement<S> Best(S&& seq, int sign) {
    using T = SeqElement<S>;
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    const T* first = e.Next();
    if (first == nullptr) return T{};
    T best = *first;
    while (const T* x = e.Next()) {
      if (detail::CompareTo(best, *x) == sign) best = *x;
    }
    return best;
  }
  template <class S, class Fn>
  static SeqElement<S> BestBy(S&& seq, Fn fun, int sign) {
    using T = SeqElement<S>;
    using K = detail::ResultOf<Fn, T>;
    auto&& node = detail::NodeFor(std::forward<S>(seq));
    typename std::remove_cvref_t<decltype(node)>::Enumeration e(node);
    const T* first = e.Next();
    if (first == nullptr) return T{};
    T best = *first;
    K bestKey = std::invoke(fun, best);
    while (const T* x = e.Next()) {
      K key = std::invoke(fun, *x);
      if (detail::CompareTo(bestKey, key) == sign) {
        best = *x;
        bestKey = std::move(key);
      }
    }
    return best;
  }
};

}  // namespace melodeck::Functional
