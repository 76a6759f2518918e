#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine {

class Camera;

// Encodes pictures read back from the renderer and captures cameras or the screen.
class Screenshot {
 public:
  // PNG with alpha; throws std::runtime_error when encoding fails.
  [[nodiscard]] static std::vector<uint8_t> EncodePng(const PixelBuffer& image);
  // Baseline JPEG of the colour channels at `quality` 1..100; throws std::runtime_error when
  // encoding fails and std::invalid_argument for an empty image.
  [[nodiscard]] static std::vector<uint8_t> EncodeJpeg(const PixelBuffer& image, int quality);
  // Written atomically; false (and a logged error) on failure.
  static bool SavePng(const std::filesystem::path& file, const PixelBuffer& image);
  static bool SaveJpeg(const std::filesystem::path& file, const PixelBuffer& image, int quality);

  // The screen as last drawn.
  [[nodiscard]] static PixelBuffer CaptureScreen();
  // A camera rendered offscreen at `width` x `height` (up to 16384 a side).
  [[nodiscard]] static PixelBuffer CaptureCamera(Camera& camera, int width, int height);
};

}  // namespace engine
