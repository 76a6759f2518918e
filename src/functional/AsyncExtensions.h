#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "functional/CancellationTokenSource.h"

namespace melodeck {

class AsyncExtensions {
 public:
  // The attempt: a routine that sets `succeeded` before it ends.
  using Attempt = std::function<engine::Routine(bool& succeeded)>;

  // Runs `action` until it succeeds, `shouldStop` says so or the application quits, waiting
  // getRetryTime(n) seconds of real time after the n-th failure. Cancelling the current token
  // source cuts the wait short (a forced retry: the count and the delay stay) and a new source
  // is built. A delay that is not a valid millisecond count ends the routine with
  // std::out_of_range.
  [[nodiscard]] static engine::Routine TimedRetry(Attempt action, std::function<double(int)> getRetryTime,
                                                  std::function<bool()> shouldStop,
                                                  std::function<std::shared_ptr<CancellationTokenSource>()> forceRetryTokenSourceBuilder);
};

}  // namespace melodeck
