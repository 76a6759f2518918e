#pragma once

#include <memory>
#include <utility>

#include "functional/SeqSource.h"

namespace melodeck::Functional::detail {

// A node behind the type-erased sequence interface: the node is kept in one shared place and
// each enumeration keeps it alive.
template <class Node>
class ErasedSource final : public SeqSource<typename Node::value_type> {
  using T = typename Node::value_type;

 public:
  explicit ErasedSource(Node node) : node_(std::move(node)) {}

  [[nodiscard]] EnumeratorPtr<T> Start(const std::shared_ptr<const SeqSource<T>>& self) const override {
    return std::make_unique<Enumeration>(std::static_pointer_cast<const ErasedSource>(self));
  }
  [[nodiscard]] const IndexedList<T>* AsIndexedList() const override { return node_.AsIndexedList(); }

 private:
  class Enumeration final : public EnumeratorImpl<T> {
   public:
    explicit Enumeration(std::shared_ptr<const ErasedSource> source) : source_(std::move(source)), e_(source_->node_) {}
    const T* Next() override { return e_.Next(); }

   private:
    std::shared_ptr<const ErasedSource> source_;
    typename Node::Enumeration e_;
  };

  Node node_;
};

}  // namespace melodeck::Functional::detail
