/*
 * Owns one SDL window with the renderer that draws into it, from SDL start-up to shutdown. A frame
 * runs from Clear, through drawing by holders of the renderer, to Present. Sizes are read from SDL
 * on each call rather than stored, so they follow resizes and full-screen switches.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/log/Debug.h"

namespace engine {

Window::Window(const std::string& title, int width, int height, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("SDL video init failed: ") + SDL_GetError());
  }
  // Stops SDL from making mouse events out of touches and touches out of mouse events, so one
  // press does not arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw std::runtime_error(std::string("SDL window failed: ") + SDL_GetError());
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_ACCELERATED);
  // Without an accelerated renderer, drawing falls back to software; the vsync request is dropped
  // there.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw std::runtime_error(std::string("SDL renderer failed: ") + SDL_GetError());
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_StartTextInput();
}

// The renderer goes first because it draws into the window. SDL counts subsystem starts, so the
// quit call pairs with the constructor's init.
Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Counts output pixels, which on a high-DPI display can exceed the screen coordinates SetSize
// takes. Stays 0 if SDL fails.
int Window::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

bool Window::SetVSync(bool on) { return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0; }

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

// Desktop full screen covers the display at its current resolution, without a mode switch.
void Window::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::SetFullscreenMode(int width, int height) {
  // Refresh rate and format stay zero, which lets SDL choose them. If no mode is large enough, the
  // window keeps the display mode it had and still goes full screen.
  SDL_DisplayMode wanted{};
  wanted.w = width;
  wanted.h = height;
  SDL_DisplayMode closest{};
  if (SDL_GetClosestDisplayMode(displayIndex(), &wanted, &closest) != nullptr) SDL_SetWindowDisplayMode(window_, &closest);
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
}

// SDL's desktop full-screen flag includes this bit, so both kinds of full screen count.
bool Window::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

// SDL reports failure as a negative index; display 0 is used then.
int Window::displayIndex() const { return std::max(0, SDL_GetWindowDisplayIndex(window_)); }

uint32_t Window::id() const { return SDL_GetWindowID(window_); }

void Window::Clear(Color c) {
  // Clamps to 0..1, then rounds: 0.5 becomes 127.5 + 0.5 = 128.
  auto byte = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_RenderClear(renderer_);
}

void Window::Present() { SDL_RenderPresent(renderer_); }

// Call it after drawing and before Present, since SDL does not keep the back buffer's contents
// past a present.
bool Window::SavePng(const std::filesystem::path& file) {
  int w = width(), h = height();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Debug::LogError(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, file.c_str()) == 0;
  if (!ok) Debug::LogError(std::string("Screenshot failed: ") + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
