/*
 * Sets, resets and reports the mouse pointer's image. Both SetCursor overloads end in the pixel
 * version, which validates the input, records the state and, if a window exists, builds an SDL
 * cursor. That SDL cursor belongs to a module of the running engine, which frees it when replaced
 * or destroyed. Without an engine the state lives in a static, so the getters still work.
 */
#include "engine/platform/Cursor.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

struct CursorState {
  bool custom = false;
  int width = 0;
  int height = 0;
  Vector2 hotspot;
};

// The cursor of one engine; its SDL cursor is freed before the engine closes its window.
class EngineCursor : public EngineModule {
 public:
  explicit EngineCursor(Engine&) {}
  ~EngineCursor() override { Set(nullptr); }
  void Set(SDL_Cursor* cursor) {
    // The pointer switches to the new cursor, or SDL's default for null, before the old one is
    // freed, so the cursor in use is not the one being released.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetCursor(cursor != nullptr ? cursor : SDL_GetDefaultCursor());
    if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
    cursor_ = cursor;
  }
  CursorState state;

 private:
  SDL_Cursor* cursor_ = nullptr;
};

// The running engine's cursor state, or one kept without an engine.
CursorState& S() {
  static CursorState headless;
  Engine* engine = Engine::Current();
  return engine != nullptr ? engine->Module<EngineCursor>().state : headless;
}

}  // namespace

void Cursor::SetCursor(int width, int height, std::span<const uint8_t> rgba, Vector2 hotspot, CursorMode) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    throw std::invalid_argument("Cursor pixels must be width x height RGBA bytes");
  }
  // Keeps the hot spot on a pixel of the image: for a width of 32, an x of 40 becomes 31.
  Vector2 hot{std::clamp(hotspot.x, 0.0f, static_cast<float>(width - 1)),
              std::clamp(hotspot.y, 0.0f, static_cast<float>(height - 1))};
  // Recorded before the window check, so headless runs report the cursor too.
  S() = {true, width, height, hot};
  Engine* engine = Engine::Current();
  if (engine == nullptr || engine->window() == nullptr) return;
  // SDL takes a non-const pointer and does not copy the pixels into the surface, so this buffer
  // must outlive the surface.
  std::vector<uint8_t> pixels(rgba.begin(), rgba.end());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Cursor* cursor = surface != nullptr ? SDL_CreateColorCursor(surface, static_cast<int>(hot.x), static_cast<int>(hot.y)) : nullptr;
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (cursor == nullptr) {
    Debug::LogWarning(std::string("Cannot make the cursor: ") + SDL_GetError());
    return;
  }
  engine->Module<EngineCursor>().Set(cursor);
}

void Cursor::SetCursor(const Texture2D* texture, Vector2 hotspot, CursorMode mode) {
  if (texture == nullptr) {
    ResetCursor();
    return;
  }
  const int w = texture->width(), h = texture->height();
  auto pixels = texture->GetPixels32();
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Texture rows count from the bottom while cursor rows start at the top, so the last row is
  // copied first.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Color32& c = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  SetCursor(w, h, rgba, hotspot, mode);
}

void Cursor::ResetCursor() {
  S() = {};
  if (Engine* engine = Engine::Current()) engine->Module<EngineCursor>().Set(nullptr);
}

bool Cursor::isCustom() { return S().custom; }
int Cursor::width() { return S().width; }
int Cursor::height() { return S().height; }
Vector2 Cursor::hotspot() { return S().hotspot; }

}  // namespace engine
