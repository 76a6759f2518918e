#pragma once

#include <filesystem>
#include <string>

#include "engine/math/Color.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The SDL window and its renderer. Works with SDL's offscreen video driver.
class Window {
 public:
  Window(const std::string& title, int width, int height, bool vsync);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
  [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }
  // Drawable size in pixels.
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] uint32_t id() const;

  // Synchronises presents with the display refresh (false when the renderer cannot).
  bool SetVSync(bool on);
  // Resizes the window (in screen coordinates).
  void SetSize(int width, int height);
  void SetFullscreen(bool on);
  // Full screen in the display mode closest to width x height.
  void SetFullscreenMode(int width, int height);
  [[nodiscard]] bool isFullscreen() const;
  // The display the window is on.
  [[nodiscard]] int displayIndex() const;

  void Clear(Color color);
  void Present();
  // Reads back the current frame and writes it as PNG; false (and a logged error) on failure.
  bool SavePng(const std::filesystem::path& file);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
