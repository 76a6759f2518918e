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

  // Opens the erased enumeration when started or first advanced.
  class Enumeration {
   public:
    explicit Enumeration(const SeqNode& n) : n_(&n) {}
    void Start() {
      if (!started_) {
        started_ = true;
        e_ = n_->seq_.Open();
      }
    }
    const T* Next() {
      Start();
      return e_ ? e_->Next() : nullptr;
    }
    void Release() {
      started_ = true;
      e_.reset();
    }

   private:
    const SeqNode* n_;
    EnumeratorPtr<T> e_;
    bool started_ = false;
  };

 private:
  Seq<T> seq_;
};

}  // namespace melodeck::Functional::detail
