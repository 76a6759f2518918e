#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "functional/Seq.h"

namespace melodeck {

// A lazy sequence whose every element is computed from the one before it (nullptr for the first);
// the step returns nothing at the end. Each enumeration starts again from the first element.
template <class T>
class SteppedSeqSource final : public Functional::SeqSource<T> {
 public:
  using Step = std::function<std::optional<T>(const T* previous)>;

  explicit SteppedSeqSource(Step step) : step_(std::move(step)) {}

  [[nodiscard]] static Functional::Seq<T> MakeSeq(Step step) {
    return Functional::Seq<T>(std::make_shared<SteppedSeqSource>(std::move(step)));
  }

  [[nodiscard]] Functional::EnumeratorPtr<T> Start(
      const std::shared_ptr<const Functional::SeqSource<T>>& self) const override {
    return std::make_unique<Enumeration>(std::static_pointer_cast<const SteppedSeqSource>(self));
  }

 private:
  class Enumeration final : public Functional::EnumeratorImpl<T> {
   public:
    explicit Enumeration(std::shared_ptr<const SteppedSeqSource> source) : source_(std::move(source)) {}
    const T* Next() override {
      if (ended_) return nullptr;
      current_ = source_->step_(current_ ? &*current_ : nullptr);
      if (!current_) {
        ended_ = true;
        return nullptr;
      }
      return &*current_;
    }

   private:
    std::shared_ptr<const SteppedSeqSource> source_;
    std::optional<T> current_;
    bool ended_ = false;
  };

  Step step_;
};

}  // namespace melodeck
