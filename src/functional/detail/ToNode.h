#pragma once

#include <type_traits>
#include <utility>

#include "functional/Lazy.h"
#include "functional/Seq.h"
#include "functional/detail/ContainerNode.h"
#include "functional/detail/SeqNode.h"

namespace melodeck::Functional::detail {

// The node a sequence argument is read through: a typed result's own node, a Seq behind its
// erased interface, a container read in place (lvalue) or owned (rvalue).
template <class S>
auto ToNode(S&& s) {
  using P = std::remove_cvref_t<S>;
  if constexpr (IsLazy<P>::value) {
    return std::forward<S>(s).node();
  } else if constexpr (IsSeq<P>::value) {
    return SeqNode<typename P::value_type>(std::forward<S>(s));
  } else if constexpr (std::is_lvalue_reference_v<S>) {
    return ContainerNode<SeqElement<S>, P, const P*>(&s);
  } else {
    return ContainerNode<SeqElement<S>, P, P>(std::move(s));
  }
}

template <class S>
using NodeOf = decltype(ToNode(std::declval<S>()));

// For an eager operation: a typed result's node in place, any other argument as a new node.
template <class S>
decltype(auto) NodeFor(S&& s) {
  using P = std::remove_cvref_t<S>;
  if constexpr (IsLazy<P>::value) {
    return (static_cast<const P&>(s).node());
  } else {
    return ToNode(std::forward<S>(s));
  }
}

}  // namespace melodeck::Functional::detail
