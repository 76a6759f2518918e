#pragma once

#include <memory>

namespace melodeck {

// A flag that can be raised once to cut a wait short.
class CancellationTokenSource {
 public:
  void Cancel() { *cancelled_ = true; }
  [[nodiscard]] bool IsCancellationRequested() const { return *cancelled_; }
  // A token that reads this source's flag.
  [[nodiscard]] std::shared_ptr<const bool> Token() const { return cancelled_; }

 private:
  std::shared_ptr<bool> cancelled_ = std::make_shared<bool>(false);
};

}  // namespace melodeck
