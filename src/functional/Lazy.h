/*
 * Gives a chain of sequence operations a statically typed form. Lazy wraps a node, and its
 * operation members do no work themselves: they pass the sequence and the arguments to the
 * extension class picked by the element type. begin() builds a fresh LazyIterator over the node,
 * which pulls elements one at a time and marks the end with a null pointer. ToSeq wraps the node
 * in a heap-allocated erased source instead. Operations come in const& and && pairs, so a named
 * sequence stays usable while a temporary can give its node away.
 */
#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "functional/Enumerator.h"
#include "functional/Seq.h"
#include "functional/SeqSource.h"
#include "functional/detail/ErasedSource.h"

namespace melodeck::Functional {

// Iterator of a range-for over a typed sequence; leaving the loop early releases the enumeration.
template <class Node>
class LazyIterator {
  using T = typename Node::value_type;

 public:
  using value_type = T;
  using difference_type = std::ptrdiff_t;

  // Pulls the first element at once, so begin() already runs one step of the chain, and an empty
  // sequence compares equal to end() from the start.
  explicit LazyIterator(const Node& node) : e_(node) { ++*this; }
  // current_ can point into storage inside e_, as with the value_ of EnumerateNode's Enumeration,
  // so a copy would point into the original. Deleting the copy operations also leaves the type
  // without moves.
  LazyIterator(const LazyIterator&) = delete;
  LazyIterator& operator=(const LazyIterator&) = delete;

  // Needs a current element: at the end current_ is null, so compare with end() first. The
  // reference holds only until the next ++, which may overwrite the element in place.
  const T& operator*() const { return *current_; }
  const T* operator->() const { return current_; }
  LazyIterator& operator++() {
    current_ = e_.Next();
    // Releases at exhaustion instead of waiting for the iterator's destruction. Don't advance
    // again after this, since Next() would then run on a released enumeration.
    if (current_ == nullptr) e_.Release();
    return *this;
  }
  // The one comparison needed: C++20 derives the != of a range-for from it.
  friend bool operator==(const LazyIterator& it, std::default_sentinel_t) { return it.current_ == nullptr; }

 private:
  typename Node::Enumeration e_;
  // Borrowed from e_, never owned; null means the sequence has ended.
  const T* current_ = nullptr;
};

// The typed result of a sequence operation: the same lazy, re-enumerable sequence as Seq<T>,
// with the chain's types kept so that a chain enumerates without an indirect call per stage.
// Converts to Seq<T> to be stored or passed on. Copies copy the recorded arguments.
template <class Node>
class Lazy {
  // An alias template is not resolved when Lazy<Node> itself is instantiated, only when an
  // operation is used, so the extension class for T need not be complete before then.
  template <class U>
  using Ext = typename detail::ExtensionsOf<U>::type;
  using T = typename Node::value_type;

 public:
  using value_type = T;

  // Taken by value and moved in: a named node is copied once, a temporary is only moved. Class
  // template argument deduction uses this constructor too, so `Lazy(EnumerateNode<...>(&list))`
  // finds Node by itself.
  explicit Lazy(Node node) : node_(std::move(node)) {}

  [[nodiscard]] const Node& node() const& { return node_; }
  // Only casts; the node is moved when the caller constructs something from the result. The
  // reference points into this Lazy, so it must not outlive it.
  [[nodiscard]] Node&& node() && { return std::move(node_); }

  // Copies the node into a new shared source on each call; this Lazy stays usable.
  [[nodiscard]] Seq<T> ToSeq() const& { return Seq<T>(std::make_shared<detail::ErasedSource<Node>>(node_)); }
  // Moves the node out, so the Lazy should not be enumerated afterwards.
  [[nodiscard]] Seq<T> ToSeq() && { return Seq<T>(std::make_shared<detail::ErasedSource<Node>>(std::move(node_))); }
  operator Seq<T>() const& { return ToSeq(); }  // NOLINT: typed sequences are sequences
  // The std::move is needed because *this is an lvalue even here; without it the const& ToSeq
  // would run and copy the node.
  operator Seq<T>() && { return std::move(*this).ToSeq(); }  // NOLINT

  // Goes through the erased form, so each call copies the node and allocates, even on a temporary.
  // A range-for avoids both by using begin().
  [[nodiscard]] Enumerator<T> GetEnumerator() const { return ToSeq().GetEnumerator(); }
  // Returned as a prvalue and built directly in the caller's variable, which a type without copy
  // or move requires. Each call starts a new enumeration.
  [[nodiscard]] LazyIterator<Node> begin() const { return LazyIterator<Node>(node_); }
  [[nodiscard]] std::default_sentinel_t end() const { return {}; }
  [[nodiscard]] const IndexedList<T>* AsIndexedList() const { return node_.AsIndexedList(); }

  // The operations of FunctionalExtensions, called on the sequence.
  template <class... A> auto Map(A&&... a) const& { return Ext<T>::Map(*this, std::forward<A>(a)...); }
  // Chosen for temporaries. In `s.Filter(p).Map(f)` with a named s, Filter takes the const& form
  // and leaves s intact, then Map runs on Filter's temporary result and can move its node along.
  template <class... A> auto Map(A&&... a) && { return Ext<T>::Map(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Filter(A&&... a) const& { return Ext<T>::Filter(*this, std::forward<A>(a)...); }
  template <class... A> auto Filter(A&&... a) && { return Ext<T>::Filter(std::move(*this), std::forward<A>(a)...); }
  // The pack cannot deduce a type from a braced list, so a call like `Append({1, 2})` does not
  // compile; pass a typed object.
  template <class... A> auto Append(A&&... a) const& { return Ext<T>::Append(*this, std::forward<A>(a)...); }
  template <class... A> auto Append(A&&... a) && { return Ext<T>::Append(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Concat(A&&... a) const& { return Ext<T>::Concat(*this, std::forward<A>(a)...); }
  template <class... A> auto Concat(A&&... a) && { return Ext<T>::Concat(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto ConcatMap(A&&... a) const& { return Ext<T>::ConcatMap(*this, std::forward<A>(a)...); }
  template <class... A> auto ConcatMap(A&&... a) && { return Ext<T>::ConcatMap(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Cycle(A&&... a) const& { return Ext<T>::Cycle(*this, std::forward<A>(a)...); }
  template <class... A> auto Cycle(A&&... a) && { return Ext<T>::Cycle(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Reverse(A&&... a) const& { return Ext<T>::Reverse(*this, std::forward<A>(a)...); }
  template <class... A> auto Reverse(A&&... a) && { return Ext<T>::Reverse(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Null(A&&... a) const& { return Ext<T>::Null(*this, std::forward<A>(a)...); }
  template <class... A> auto Null(A&&... a) && { return Ext<T>::Null(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Length(A&&... a) const& { return Ext<T>::Length(*this, std::forward<A>(a)...); }
  template <class... A> auto Length(A&&... a) && { return Ext<T>::Length(std::move(*this), std::forward<A>(a)...); }
  // Plain `auto` drops references, so the caller gets a value even if the extension returns a
  // reference into the sequence.
  template <class... A> auto Head(A&&... a) const& { return Ext<T>::Head(*this, std::forward<A>(a)...); }
  template <class... A> auto Head(A&&... a) && { return Ext<T>::Head(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto HeadOrDefault(A&&... a) const& { return Ext<T>::HeadOrDefault(*this, std::forward<A>(a)...); }
  template <class... A> auto HeadOrDefault(A&&... a) && { return Ext<T>::HeadOrDefault(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Tail(A&&... a) const& { return Ext<T>::Tail(*this, std::forward<A>(a)...); }
  template <class... A> auto Tail(A&&... a) && { return Ext<T>::Tail(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Take(A&&... a) const& { return Ext<T>::Take(*this, std::forward<A>(a)...); }
  template <class... A> auto Take(A&&... a) && { return Ext<T>::Take(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto TakeWhile(A&&... a) const& { return Ext<T>::TakeWhile(*this, std::forward<A>(a)...); }
  template <class... A> auto TakeWhile(A&&... a) && { return Ext<T>::TakeWhile(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Skip(A&&... a) const& { return Ext<T>::Skip(*this, std::forward<A>(a)...); }
  template <class... A> auto Skip(A&&... a) && { return Ext<T>::Skip(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto SkipWhile(A&&... a) const& { return Ext<T>::SkipWhile(*this, std::forward<A>(a)...); }
  template <class... A> auto SkipWhile(A&&... a) && { return Ext<T>::SkipWhile(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto All(A&&... a) const& { return Ext<T>::All(*this, std::forward<A>(a)...); }
  template <class... A> auto All(A&&... a) && { return Ext<T>::All(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Any(A&&... a) const& { return Ext<T>::Any(*this, std::forward<A>(a)...); }
  template <class... A> auto Any(A&&... a) && { return Ext<T>::Any(std::move(*this), std::forward<A>(a)...); }
  // The deduced return type forces the body to be instantiated, so an unsuitable argument is a
  // hard error inside it; a `requires` test on the call cannot detect it.
  template <class... A> auto Fold(A&&... a) const& { return Ext<T>::Fold(*this, std::forward<A>(a)...); }
  template <class... A> auto Fold(A&&... a) && { return Ext<T>::Fold(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Fold1(A&&... a) const& { return Ext<T>::Fold1(*this, std::forward<A>(a)...); }
  template <class... A> auto Fold1(A&&... a) && { return Ext<T>::Fold1(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Scan(A&&... a) const& { return Ext<T>::Scan(*this, std::forward<A>(a)...); }
  template <class... A> auto Scan(A&&... a) && { return Ext<T>::Scan(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Scan1(A&&... a) const& { return Ext<T>::Scan1(*this, std::forward<A>(a)...); }
  template <class... A> auto Scan1(A&&... a) && { return Ext<T>::Scan1(std::move(*this), std::forward<A>(a)...); }
  // An empty pack passes just the sequence, so default arguments declared by the extension still
  // apply.
  template <class... A> auto Sum(A&&... a) const& { return Ext<T>::Sum(*this, std::forward<A>(a)...); }
  template <class... A> auto Sum(A&&... a) && { return Ext<T>::Sum(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Max(A&&... a) const& { return Ext<T>::Max(*this, std::forward<A>(a)...); }
  template <class... A> auto Max(A&&... a) && { return Ext<T>::Max(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto MaxBy(A&&... a) const& { return Ext<T>::MaxBy(*this, std::forward<A>(a)...); }
  template <class... A> auto MaxBy(A&&... a) && { return Ext<T>::MaxBy(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Min(A&&... a) const& { return Ext<T>::Min(*this, std::forward<A>(a)...); }
  template <class... A> auto Min(A&&... a) && { return Ext<T>::Min(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto MinBy(A&&... a) const& { return Ext<T>::MinBy(*this, std::forward<A>(a)...); }
  template <class... A> auto MinBy(A&&... a) && { return Ext<T>::MinBy(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto ToList(A&&... a) const& { return Ext<T>::ToList(*this, std::forward<A>(a)...); }
  template <class... A> auto ToList(A&&... a) && { return Ext<T>::ToList(std::move(*this), std::forward<A>(a)...); }
  // Other sequences travel in the pack with their value category kept: a named one arrives as an
  // lvalue, a temporary as an rvalue.
  template <class... A> auto Zip(A&&... a) const& { return Ext<T>::Zip(*this, std::forward<A>(a)...); }
  template <class... A> auto Zip(A&&... a) && { return Ext<T>::Zip(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto ZipWith(A&&... a) const& { return Ext<T>::ZipWith(*this, std::forward<A>(a)...); }
  template <class... A> auto ZipWith(A&&... a) && { return Ext<T>::ZipWith(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Zip3(A&&... a) const& { return Ext<T>::Zip3(*this, std::forward<A>(a)...); }
  template <class... A> auto Zip3(A&&... a) && { return Ext<T>::Zip3(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto ZipWith3(A&&... a) const& { return Ext<T>::ZipWith3(*this, std::forward<A>(a)...); }
  template <class... A> auto ZipWith3(A&&... a) && { return Ext<T>::ZipWith3(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto Zip4(A&&... a) const& { return Ext<T>::Zip4(*this, std::forward<A>(a)...); }
  template <class... A> auto Zip4(A&&... a) && { return Ext<T>::Zip4(std::move(*this), std::forward<A>(a)...); }
  template <class... A> auto ZipWith4(A&&... a) const& { return Ext<T>::ZipWith4(*this, std::forward<A>(a)...); }
  // A new operation needs both overloads: with const& alone, temporaries would still bind but
  // their nodes would be copied at that stage; with && alone, named sequences would not compile.
  template <class... A> auto ZipWith4(A&&... a) && { return Ext<T>::ZipWith4(std::move(*this), std::forward<A>(a)...); }

 private:
  // Const members leave it unchanged, which lets one Lazy be enumerated repeatedly; the && members
  // may leave it moved-from.
  Node node_;
};

}  // namespace melodeck::Functional
