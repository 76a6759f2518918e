/*
 * Reports and changes screen size, display modes, fullscreen and sleep behaviour, and tells
 * subscribers when the size changes. Queries use the running engine's window and fall back to
 * fixed or configured values without one. Subscribing asks the engine for a watcher module, whose
 * frame hook calls CheckSize. The subscribers and sleep setting are process-wide, while the last
 * seen size belongs to each engine's watcher.
 */
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

struct ScreenState {
  std::map<int, std::function<void(int, int)>> handlers;
  int nextId = 1;
  int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}

// Watches the size of one engine's screen once per frame, after events are gathered.
class ScreenWatcher : public EngineModule {
 public:
  // Starts from the current size, so the first check reports nothing unless the size has changed
  // since.
  explicit ScreenWatcher(Engine& engine) : width_(Screen::width()), height_(Screen::height()) {
    engine.AddHook(FrameHook::InputModule, [] { Screen::CheckSize(); });
  }
  bool Changed(int w, int h) {
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    return true;
  }

 private:
  int width_, height_;
};

Window* CurrentWindow() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->window() : nullptr;
}

}  // namespace

int Screen::width() {
  if (Window* w = CurrentWindow()) return w->width();
  Engine* e = Engine::Current();
  // A headless engine reports the size from its options; with no engine at all the screen counts
  // as 1280 x 800.
  return e != nullptr ? e->options().width : 1280;
}

int Screen::height() {
  if (Window* w = CurrentWindow()) return w->height();
  Engine* e = Engine::Current();
  return e != nullptr ? e->options().height : 800;
}

float Screen::dpi() {
  Window* w = CurrentWindow();
  float ddpi = 0.0f;
  // 96 stands in when there is no window, SDL fails, or the reported value is not positive; the
  // negated comparison catches NaN as well.
  if (w == nullptr || SDL_GetDisplayDPI(w->displayIndex(), &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0.0f)) return 96.0f;
  return ddpi;
}

Rect Screen::safeArea() { return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())}; }

ScreenOrientation Screen::orientation() {
  // A square screen counts as landscape.
  return width() >= height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Resolution Screen::currentResolution() {
  SDL_DisplayMode mode{};
  Window* w = CurrentWindow();
  if (w != nullptr && SDL_GetCurrentDisplayMode(w->displayIndex(), &mode) == 0 && mode.w > 0) {
    // SDL reports a refresh rate of 0 when it is unknown, so 60 is assumed.
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
  }
  return {width(), height(), 60};
}

std::vector<Resolution> Screen::resolutions() {
  std::vector<Resolution> out;
  Window* w = CurrentWindow();
  if (w != nullptr) {
    int display = w->displayIndex();
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(display, i, &mode) == 0) out.push_back({mode.w, mode.h, mode.refresh_rate});
    }
  }
  // The list has at least one entry, even in headless runs or when SDL returns no modes.
  if (out.empty()) out.push_back(currentResolution());
  std::sort(out.begin(), out.end());
  return out;
}

bool Screen::fullScreen() {
  Window* w = CurrentWindow();
  return w != nullptr && w->isFullscreen();
}

void Screen::set_fullScreen(bool on) {
  if (Window* w = CurrentWindow()) w->SetFullscreen(on);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  Window* w = CurrentWindow();
  if (w == nullptr || width <= 0 || height <= 0) return;
  if (fullScreen) {
    w->SetFullscreenMode(width, height);
  } else {
    // Fullscreen is left before resizing, so the size is applied to the normal window.
    if (w->isFullscreen()) w->SetFullscreen(false);
    w->SetSize(width, height);
  }
}

int Screen::sleepTimeout() { return S().sleepTimeout; }

void Screen::set_sleepTimeout(int timeout) {
  S().sleepTimeout = timeout;
  // Any value other than NeverSleep turns the screen saver back on.
  if (timeout == SleepTimeout::NeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

int Screen::AddSizeChanged(std::function<void(int, int)> handler) {
  // Without a running engine the handler is still stored, but no watcher is requested for it here.
  if (Engine* e = Engine::Current()) e->Module<ScreenWatcher>();
  int id = S().nextId++;
  S().handlers.emplace(id, std::move(handler));
  return id;
}

void Screen::RemoveSizeChanged(int id) { S().handlers.erase(id); }

void Screen::CheckSize() {
  Engine* e = Engine::Current();
  if (e == nullptr) return;
  int w = width(), h = height();
  // Changed stores the new size before any handler runs, so a handler that calls CheckSize again
  // does not set off a second round for the same size.
  if (!e->Module<ScreenWatcher>().Changed(w, h)) return;
  auto handlers = S().handlers;
  for (auto& [id, handler] : handlers) {
    // The loop runs over a copy so handlers may subscribe or unsubscribe. This lookup skips one
    // removed by an earlier handler in the same round, and one added meanwhile waits for the next
    // change.
    if (S().handlers.contains(id)) handler(w, h);
  }
}

}  // namespace engine
