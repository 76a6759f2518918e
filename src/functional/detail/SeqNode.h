#pragma once

#include <utility>

#include "functional/Seq.h"
#include "functional/detail/NodeBase.h"

namespace melodeck::Functional::detail {

// A type-erased sequence as a node: one indirect call per element.
template <class T>
class SeqNode {
 public:
  using value_type = T;

  explicit SeqNode(Seq<T> seq) : seq_(std::move(seq)) {}
  [[nodiscard]] const IndexedList<T>* AsIndexedList() const { return seq_.AsIndexedList(); }

  class Enumeration {
   public:
    explicit Enumeration(const SeqNode& n) : e_(n.seq_.Open()) {}
    const T* Next() { return e_->Next(); }

   private:
    EnumeratorPtr<T> e_;
  };

 private:
  Seq<T> seq_;
};

}  // namespace melodeck::Functional::detail
