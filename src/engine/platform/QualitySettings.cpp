/*
 * Holds the vsync count and target frame rate for the process, normalising each on entry and then
 * applying them to the running engine, if there is one.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
int vsync = 1;
int target = -1;
}  // namespace

int QualitySettings::vSyncCount() { return vsync; }

void QualitySettings::set_vSyncCount(int count) {
  vsync = std::clamp(count, 0, 4);
  Apply();
}

int QualitySettings::targetFrameRate() { return target; }

void QualitySettings::set_targetFrameRate(int fps) {
  target = fps > 0 ? fps : -1;
  Apply();
}

void QualitySettings::Apply() {
  Engine* e = Engine::Current();
  if (e == nullptr) return;
  if (Window* w = e->window()) w->SetVSync(vsync > 0);
  // The limiter reads both settings itself at each frame's end, so no values are passed.
  e->Module<FrameLimiter>();
}

}  // namespace engine
