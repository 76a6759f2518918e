#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "functional/FunctionalExtensions.h"
#include "functional/Seq.h"
#include "functional/detail/RangeNodes.h"

namespace melodeck::Functional {

// Sequences made from plain values. Each call only records its arguments; every enumeration
// counts its own copy. Ranges count in 64 bits and a step of 0 or less yields nothing.
class F {
 public:
  F() = delete;

  // `value`, once; the recorded value itself is yielded, never a copy.
  template <class T>
  static auto Id(T&& value) {
    using V = std::decay_t<T>;
    return Lazy(detail::RepeatNode<V>(std::forward<T>(value), detail::Repetition::Counted, 1));
  }

  // 0, 1, ..., end - 1.
  static auto Range(int end) { return Range(0, end, 1); }
  // start, start + 1, ..., end - 1.
  static auto Range(int start, int end) { return Range(start, end, 1); }
  // start, start + step, ... while below end.
  static Lazy<detail::RangeNode<int>> Range(int start, int end, int step) {
    return Lazy(detail::RangeNode<int>(start, end, step));
  }
  // start, start + 1, ..., end.
  static auto RangeInclusive(int start, int end) { return RangeInclusive(start, end, 1); }
  // start, start + step, ... while not above end.
  static Lazy<detail::RangeNode<int>> RangeInclusive(int start, int end, int step) {
    return Lazy(detail::RangeNode<int>(start, int64_t{end} + 1, step));
  }
  // Every code from start to end, both included.
  static Lazy<detail::RangeNode<char16_t>> CharRange(char16_t start, char16_t end) {
    return Lazy(detail::RangeNode<char16_t>(start, int64_t{end} + 1, 1));
  }

  // `val` without end.
  template <class T>
  static auto Repeat(T&& val) {
    using V = std::decay_t<T>;
    return Lazy(detail::RepeatNode<V>(std::forward<T>(val), detail::Repetition::Endless, 0));
  }
  // `val`, count times (nothing for count <= 0).
  template <class T>
  static auto Repeat(T&& val, int count) {
    using V = std::decay_t<T>;
    return Lazy(detail::RepeatNode<V>(std::forward<T>(val), detail::Repetition::Counted, count));
  }

  // Every element of each sequence in turn, one open at a time. An array given as an lvalue is
  // read in place (its length and elements when the enumeration reaches them).
  template <class T>
  static auto Concat() {
    return FunctionalExtensions::Concatenation<T>(detail::OwnArray<T>({}));
  }
  template <class T, class... Rest>
    requires(std::convertible_to<const Rest&, Seq<T>> && ...)
  static auto Concat(const Seq<T>& first, const Rest&... rest) {
    return FunctionalExtensions::Concatenation<T>(detail::OwnArray<T>({first, Seq<T>(rest)...}));
  }
  template <class T>
  static auto Concat(const std::vector<Seq<T>>& seqs) {
    return FunctionalExtensions::Concatenation<T>(detail::ReferToArray(seqs));
  }
  template <class T>
  static auto Concat(std::vector<Seq<T>>&& seqs) {
    return FunctionalExtensions::Concatenation<T>(detail::OwnArray(std::move(seqs)));
  }

  // `fun(x)` for every element of the concatenation: one result per element, not flattened.
  template <class T, class Fn>
  static auto ConcatMap(Fn fun) {
    return FunctionalExtensions::Concatenation<T>(detail::OwnArray<T>({}), std::move(fun));
  }
  template <class Fn, class T, class... Rest>
    requires(std::convertible_to<const Rest&, Seq<T>> && ...)
  static auto ConcatMap(Fn fun, const Seq<T>& first, const Rest&... rest) {
    return FunctionalExtensions::Concatenation<T>(detail::OwnArray<T>({first, Seq<T>(rest)...}),
                                                        std::move(fun));
  }
  template <class Fn, class T>
  static auto ConcatMap(Fn fun, const std::vector<Seq<T>>& seqs) {
    return FunctionalExtensions::Concatenation<T>(detail::ReferToArray(seqs), std::move(fun));
  }
  template <class Fn, class T>
  static auto ConcatMap(Fn fun, std::vector<Seq<T>>&& seqs) {
    return FunctionalExtensions::Concatenation<T>(detail::OwnArray(std::move(seqs)), std::move(fun));
  }
};

}  // namespace melodeck::Functional
