/*
 * Repeats an asynchronous attempt until it succeeds or a stop condition holds, with a wait after
 * each failure that a token can cut short. The wait polls the token and the real-time clock once
 * per frame.
 */
#include "functional/AsyncExtensions.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/input/EngineService.h"
#include "engine/platform/Application.h"

namespace melodeck {

namespace {

int Milliseconds(double seconds) {
  // Fractions of a millisecond are dropped, so 1.9996 seconds becomes 1999; NaN and infinity are
  // rejected below.
  double ms = std::trunc(seconds * 1000.0);
  if (!std::isfinite(ms) || ms < 0.0 || ms > static_cast<double>(INT_MAX))
    throw std::out_of_range("The retry delay must be between 0 and " + std::to_string(INT_MAX) + " milliseconds");
  return static_cast<int>(ms);
}

}  // namespace

engine::Routine AsyncExtensions::TimedRetry(Attempt action, std::function<double(int)> getRetryTime, std::function<bool()> shouldStop,
                                            std::function<std::shared_ptr<CancellationTokenSource>()> forceRetryTokenSourceBuilder) {
  int count = 0;
  // Fetched before the first attempt and used after the first failure; the second failure uses
  // getRetryTime(1).
  double delay = getRetryTime(0);
  std::shared_ptr<const bool> token = forceRetryTokenSourceBuilder()->Token();
  while (true) {
    bool succeeded = false;
    co_yield action(succeeded);
    if (succeeded) co_return;

    const int ms = Milliseconds(delay);
    const float start = engine::EngineService::realtimeSinceStartup();
    bool cancelled = false;
    // At least one frame per retry, so an attempt that fails at once cannot spin inside a frame.
    for (bool waited = false;; waited = true) {
      // Tested before the clock, so a cancellation raised during the attempt itself skips the wait
      // entirely.
      if (*token) {
        cancelled = true;
        break;
      }
      if (waited && (engine::EngineService::realtimeSinceStartup() - start) * 1000.0f >= static_cast<float>(ms)) break;
      co_yield nullptr;
    }
    if (cancelled) {
      // A raised flag stays raised, so keeping the old token would cut every later wait short too.
      token = forceRetryTokenSourceBuilder()->Token();
    } else {
      ++count;
      delay = getRetryTime(count);
    }
    // Checked only after a failure and its wait, so at least one attempt is made.
    if (shouldStop() || engine::Application::isQuitting()) co_return;
  }
}

}  // namespace melodeck
