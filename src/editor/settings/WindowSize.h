#pragma once

namespace melodeck {

// A window's size in pixels.
struct WindowSize {
  int Width = 0;
  int Height = 0;
  auto operator<=>(const WindowSize&) const = default;
};

}  // namespace melodeck
