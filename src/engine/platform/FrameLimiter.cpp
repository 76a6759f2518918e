/*
 * Paces windowed frames by sleeping at the end of each one. The hook works out the interval from
 * the current settings and display, asks Wait how long to sleep, and carries the deadline over to
 * the next frame.
 */
#include "engine/platform/FrameLimiter.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameLimiter::FrameLimiter(Engine& engine) {
  engine.AddHook(FrameHook::EndOfFrame, [this] { EndOfFrame(); });
}

double FrameLimiter::Interval(int vSyncCount, int refreshRate, int targetFrameRate) {
  // A count of 2 at 60 Hz gives 2/60, about 33 ms. A count of 1 ends up at 0, meaning no sleep
  // here.
  if (vSyncCount >= 2) return static_cast<double>(vSyncCount) / (refreshRate > 0 ? refreshRate : 60);
  if (vSyncCount == 0 && targetFrameRate > 0) return 1.0 / targetFrameRate;
  return 0.0;
}

double FrameLimiter::Wait(double now, double& deadline, double interval) {
  if (interval <= 0.0) {
    deadline = now;
    return 0.0;
  }
  double wait = deadline - now;
  if (wait < 0.0) {
    // Late (or the first frame): start a new schedule from now.
    deadline = now + interval;
    return 0.0;
  }
  // Advancing from the deadline instead of from now keeps sleep errors from adding up. With
  // deadline 5.00, now 4.99 and interval 0.02, it waits 0.01 and the next deadline is 5.02.
  deadline += interval;
  return wait;
}

void FrameLimiter::EndOfFrame() {
  Engine* e = Engine::Current();
  if (e == nullptr || e->window() == nullptr) return;
  double interval =
      Interval(QualitySettings::vSyncCount(), Screen::currentResolution().refreshRate, QualitySettings::targetFrameRate());
  double wait = Wait(SteadySeconds(), deadline_, interval);
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
