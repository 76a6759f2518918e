/*
 * Defines Seq<T>, the type-erased holder of a lazy sequence, with its range-for iterator and the
 * traits that tell sequences from plain containers. A Seq holds just a shared pointer to a source;
 * Open asks that source for a fresh enumeration, and begin wraps one in a SeqIterator that pulls
 * elements until it gets null. The operation members forward to FunctionalExtensions, which is
 * merely declared up here. Lazy.h and FunctionalExtensions.h are included at the bottom, after Seq
 * is complete, so that including this header brings in the operations too.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "functional/Enumerator.h"
#include "functional/SeqSource.h"
#include "functional/detail/ContainerNode.h"
#include "functional/detail/ErasedSource.h"

namespace melodeck::Functional {

class FunctionalExtensions;
template <class T>
class Seq;
template <class Node>
class Lazy;

namespace detail {

// Gives the same class for every U. Its purpose is to make the name depend on a template
// parameter, so that Ext<T>::Map is looked up when a member is instantiated; naming
// FunctionalExtensions directly inside Seq would fail, as the class is still incomplete there.
template <class U>
struct ExtensionsOf {
  using type = FunctionalExtensions;
};

// ContainerOf uses this to keep Seq out of the converting constructor. A forwarding constructor
// would otherwise compete with the copy constructor, and be the closer match for a non-const Seq.
template <class S>
struct IsSeq : std::false_type {};
template <class T>
struct IsSeq<Seq<T>> : std::true_type {};
// Keeps Lazy results from being wrapped as containers, so that they reach Seq through their own
// conversion.
template <class S>
struct IsLazy : std::false_type {};
template <class Node>
struct IsLazy<Lazy<Node>> : std::true_type {};

// A container the library can read as a sequence of T.
template <class C, class T>
concept ContainerOf = !IsSeq<std::remove_cvref_t<C>>::value && !IsLazy<std::remove_cvref_t<C>>::value &&
                      std::ranges::input_range<std::remove_cvref_t<C>> &&
                      std::same_as<std::ranges::range_value_t<std::remove_cvref_t<C>>, T>;

// Empty enumeration of a default-made sequence.
template <class T>
class EmptyEnumeration final : public EnumeratorImpl<T> {
 public:
  // Null is the signal for the end of an enumeration.
  const T* Next() override { return nullptr; }
};

}  // namespace detail

// Iterator of a range-for over a sequence; leaving the loop early releases the enumeration.
template <class T>
class SeqIterator {
 public:
  using value_type = T;
  using difference_type = std::ptrdiff_t;

  // Holds no element, so it already compares equal to the end.
  SeqIterator() = default;
  // Steps once at construction to stand on the first element; an empty sequence therefore equals
  // the end before the loop body runs.
  explicit SeqIterator(EnumeratorPtr<T> e) : e_(std::move(e)) { ++*this; }
  SeqIterator(SeqIterator&&) noexcept = default;
  SeqIterator& operator=(SeqIterator&&) noexcept = default;

  const T& operator*() const { return *current_; }
  const T* operator->() const { return current_; }
  SeqIterator& operator++() {
    // Also covers an iterator already at its end, where e_ is null: another step just leaves it
    // there.
    current_ = e_ ? e_->Next() : nullptr;
    // Releases the enumeration as soon as it runs out instead of waiting for the iterator to be
    // destroyed.
    if (current_ == nullptr) e_.reset();
    return *this;
  }
  // Returns nothing because the iterator can be moved but not copied, so there is no old position
  // to hand back.
  void operator++(int) { ++*this; }
  friend bool operator==(const SeqIterator& it, std::default_sentinel_t) { return it.current_ == nullptr; }

 private:
  EnumeratorPtr<T> e_;
  // The last result of Next. Null means the end, and dereferencing is then not allowed.
  const T* current_ = nullptr;
};

// A lazy, re-enumerable sequence of T that caches nothing, behind a type-erased interface: the
// type to store and pass sequences around with. Copies share the recorded arguments. Made from
// the library's operations (whose typed results, Lazy<...>, convert to it), from a container (an
// lvalue is read in place and must outlive the sequence's enumerations; an rvalue is moved in),
// or from a braced list.
template <class T>
class Seq {
  template <class U>
  using Ext = typename detail::ExtensionsOf<U>::type;

 public:
  using value_type = T;

  // Leaves source_ null, which Open treats as an empty sequence.
  Seq() = default;
  explicit Seq(std::shared_ptr<const SeqSource<T>> source) : source_(std::move(source)) {}
  // Copies the items into a temporary vector, which the container constructor then moves in, so
  // the Seq does not depend on the short-lived list.
  Seq(std::initializer_list<T> items) : Seq(std::vector<T>(items)) {}
  template <class C>
    requires detail::ContainerOf<C, T>
  Seq(C&& container) {  // NOLINT: containers are sequences
    using Plain = std::remove_cvref_t<C>;
    // C is deduced as a reference type exactly when the argument is an lvalue. That branch stores
    // just the container's address; the other stores the container itself.
    if constexpr (std::is_lvalue_reference_v<C>) {
      using Node = detail::ContainerNode<T, Plain, const Plain*>;
      source_ = std::make_shared<detail::ErasedSource<Node>>(Node(&container));
    } else {
      using Node = detail::ContainerNode<T, Plain, Plain>;
      source_ = std::make_shared<detail::ErasedSource<Node>>(Node(std::move(container)));
    }
  }

  // Starts an independent enumeration.
  [[nodiscard]] EnumeratorPtr<T> Open() const {
    if (!source_) return std::make_unique<detail::EmptyEnumeration<T>>();
    // Hands the source its own shared pointer, so the enumeration can outlive this Seq, even a
    // temporary one.
    return source_->Start(source_);
  }
  [[nodiscard]] Enumerator<T> GetEnumerator() const { return Enumerator<T>(Open()); }
  // Each call opens a new enumeration, so looping twice over a Seq does the work twice.
  [[nodiscard]] SeqIterator<T> begin() const { return SeqIterator<T>(Open()); }
  [[nodiscard]] std::default_sentinel_t end() const { return {}; }
  // The list this sequence reads in place, or nullptr.
  [[nodiscard]] const IndexedList<T>* AsIndexedList() const { return source_ ? source_->AsIndexedList() : nullptr; }

  // The operations of FunctionalExtensions, called on the sequence.
  template <class... A> auto Map(A&&... a) const { return Ext<T>::Map(*this, std::forward<A>(a)...); }
  // The sequence itself goes first: s.Filter(f) becomes Filter(s, f). These members are
  // instantiated when used, so a Seq of a type that cannot be summed or compared still compiles as
  // long as Sum or Max is not called.
  template <class... A> auto Filter(A&&... a) const { return Ext<T>::Filter(*this, std::forward<A>(a)...); }
  template <class... A> auto Append(A&&... a) const { return Ext<T>::Append(*this, std::forward<A>(a)...); }
  template <class... A> auto Concat(A&&... a) const { return Ext<T>::Concat(*this, std::forward<A>(a)...); }
  template <class... A> auto ConcatMap(A&&... a) const { return Ext<T>::ConcatMap(*this, std::forward<A>(a)...); }
  template <class... A> auto Cycle(A&&... a) const { return Ext<T>::Cycle(*this, std::forward<A>(a)...); }
  template <class... A> auto Reverse(A&&... a) const { return Ext<T>::Reverse(*this, std::forward<A>(a)...); }
  template <class... A> auto Null(A&&... a) const { return Ext<T>::Null(*this, std::forward<A>(a)...); }
  template <class... A> auto Length(A&&... a) const { return Ext<T>::Length(*this, std::forward<A>(a)...); }
  template <class... A> auto Head(A&&... a) const { return Ext<T>::Head(*this, std::forward<A>(a)...); }
  template <class... A> auto HeadOrDefault(A&&... a) const { return Ext<T>::HeadOrDefault(*this, std::forward<A>(a)...); }
  template <class... A> auto Tail(A&&... a) const { return Ext<T>::Tail(*this, std::forward<A>(a)...); }
  template <class... A> auto Take(A&&... a) const { return Ext<T>::Take(*this, std::forward<A>(a)...); }
  template <class... A> auto TakeWhile(A&&... a) const { return Ext<T>::TakeWhile(*this, std::forward<A>(a)...); }
  template <class... A> auto Skip(A&&... a) const { return Ext<T>::Skip(*this, std::forward<A>(a)...); }
  template <class... A> auto SkipWhile(A&&... a) const { return Ext<T>::SkipWhile(*this, std::forward<A>(a)...); }
  template <class... A> auto All(A&&... a) const { return Ext<T>::All(*this, std::forward<A>(a)...); }
  template <class... A> auto Any(A&&... a) const { return Ext<T>::Any(*this, std::forward<A>(a)...); }
  template <class... A> auto Fold(A&&... a) const { return Ext<T>::Fold(*this, std::forward<A>(a)...); }
  template <class... A> auto Fold1(A&&... a) const { return Ext<T>::Fold1(*this, std::forward<A>(a)...); }
  template <class... A> auto Scan(A&&... a) const { return Ext<T>::Scan(*this, std::forward<A>(a)...); }
  template <class... A> auto Scan1(A&&... a) const { return Ext<T>::Scan1(*this, std::forward<A>(a)...); }
  template <class... A> auto Sum(A&&... a) const { return Ext<T>::Sum(*this, std::forward<A>(a)...); }
  template <class... A> auto Max(A&&... a) const { return Ext<T>::Max(*this, std::forward<A>(a)...); }
  template <class... A> auto MaxBy(A&&... a) const { return Ext<T>::MaxBy(*this, std::forward<A>(a)...); }
  template <class... A> auto Min(A&&... a) const { return Ext<T>::Min(*this, std::forward<A>(a)...); }
  template <class... A> auto MinBy(A&&... a) const { return Ext<T>::MinBy(*this, std::forward<A>(a)...); }
  template <class... A> auto ToList(A&&... a) const { return Ext<T>::ToList(*this, std::forward<A>(a)...); }
  // Further sequences follow as ordinary arguments: a.Zip(b) becomes Zip(a, b).
  template <class... A> auto Zip(A&&... a) const { return Ext<T>::Zip(*this, std::forward<A>(a)...); }
  template <class... A> auto ZipWith(A&&... a) const { return Ext<T>::ZipWith(*this, std::forward<A>(a)...); }
  template <class... A> auto Zip3(A&&... a) const { return Ext<T>::Zip3(*this, std::forward<A>(a)...); }
  template <class... A> auto ZipWith3(A&&... a) const { return Ext<T>::ZipWith3(*this, std::forward<A>(a)...); }
  template <class... A> auto Zip4(A&&... a) const { return Ext<T>::Zip4(*this, std::forward<A>(a)...); }
  template <class... A> auto ZipWith4(A&&... a) const { return Ext<T>::ZipWith4(*this, std::forward<A>(a)...); }

 private:
  // Null for a default-made Seq, so each use has to check it first. Copying a Seq copies this
  // pointer and not the source.
  std::shared_ptr<const SeqSource<T>> source_;
};

// The element type of a sequence or container.
template <class S>
struct SeqElementOf {
  using type = std::ranges::range_value_t<std::remove_cvref_t<S>>;
};
template <class T>
struct SeqElementOf<Seq<T>> {
  using type = T;
};
// Takes the type from Node, since Lazy itself is merely declared at this point.
template <class Node>
struct SeqElementOf<Lazy<Node>> {
  using type = typename Node::value_type;
};
// Strips const and references first; without that a const Seq<T>& would miss the specialisations
// above and be treated as a plain range.
template <class S>
using SeqElement = typename SeqElementOf<std::remove_cvref_t<S>>::type;

// A sequence or a container as a type-erased Seq (lvalue containers are read in place).
template <class S>
[[nodiscard]] Seq<SeqElement<S>> AsSeq(S&& s) {
  // Forwarding keeps the difference between lvalue and rvalue: for a vector v, AsSeq(v) points at
  // v, while AsSeq(std::move(v)) takes over its items.
  return Seq<SeqElement<S>>(std::forward<S>(s));
}

}  // namespace melodeck::Functional

#include "functional/Lazy.h"
#include "functional/FunctionalExtensions.h"
