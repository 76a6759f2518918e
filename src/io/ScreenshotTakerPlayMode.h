#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "io/ImageFormat.h"

namespace melodeck {

// A capture that cannot be made: a size the renderer cannot hold, or a picture that does not come back.
class CaptureFailedException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Renders a camera into a texture of a fixed pixel size and encodes the picture. While it lives,
// the camera is enabled and draws into the texture; disposing gives the camera back disabled.
class ScreenshotTakerPlayMode {
 public:
  // JPEG quality of the pages.
  static constexpr int JpegQuality = 100;

  // Throws CaptureFailedException when the renderer cannot make a target of that size.
  ScreenshotTakerPlayMode(engine::Camera& camera, int width, int height);
  ~ScreenshotTakerPlayMode();
  ScreenshotTakerPlayMode(const ScreenshotTakerPlayMode&) = delete;
  ScreenshotTakerPlayMode& operator=(const ScreenshotTakerPlayMode&) = delete;

  // Renders the camera once and encodes what it drew: PNG, JPEG of quality 100 (three colour
  // components), or RAW (the texture's RGB bytes, rows from the bottom). EXR has no encoder
  // here; it and values outside the four throw std::invalid_argument.
  [[nodiscard]] std::vector<uint8_t> TakeScreenShot(ImageFormat format);
  void Dispose();

  [[nodiscard]] int width() const { return static_cast<int>(screenShotRect_.width); }
  [[nodiscard]] int height() const { return static_cast<int>(screenShotRect_.height); }

 private:
  engine::Ref<engine::Camera> camera_;
  std::shared_ptr<engine::RenderTexture> renderTexture_;
  // The read-back picture, RGB as the page images are.
  engine::PixelBuffer texture_;
  engine::Rect screenShotRect_;
};

}  // namespace melodeck
