/*
 * Renders a camera into a texture of a fixed size and returns the picture as encoded or raw bytes.
 * The constructor checks the size, makes the texture and ties the camera to it; TakeScreenShot may
 * then be called repeatedly until Dispose unties them. The last picture read back stays in a
 * member until the next capture or Dispose.
 */
#include "io/ScreenshotTakerPlayMode.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "io/pdf/JpegFrameHeader.h"

namespace melodeck {

const char* ImageFormatName(ImageFormat format) {
  switch (format) {
    case ImageFormat::PNG: return "PNG";
    case ImageFormat::JPG: return "JPG";
    case ImageFormat::EXR: return "EXR";
    case ImageFormat::RAW: return "RAW";
  }
  return "?";
}

ScreenshotTakerPlayMode::ScreenshotTakerPlayMode(engine::Camera& camera, int width, int height)
    : camera_(&camera), screenShotRect_(0, 0, static_cast<float>(width), static_cast<float>(height)) {
  engine::RenderSystem& renderer = engine::RenderSystem::Get();
  const int largest = renderer.backend().maxTextureSize();
  if (width < 1 || height < 1 || width > largest || height > largest) {
    throw CaptureFailedException("A capture of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels exceeds the renderer's largest texture of " + std::to_string(largest));
  }
  renderTexture_ = engine::RenderTexture::Create(width, height);
  if (!renderer.PrepareTarget(*renderTexture_)) {
    throw CaptureFailedException("The renderer cannot make a capture of " + std::to_string(width) + " x " + std::to_string(height));
  }
  // The camera is changed last. No destructor runs for a constructor that throws, so a change made
  // before the checks would stay on the camera.
  camera.set_enabled(true);
  camera.set_targetTexture(renderTexture_);
}

ScreenshotTakerPlayMode::~ScreenshotTakerPlayMode() { Dispose(); }

// Can be called twice: the first call empties the camera reference, so a later one, such as the
// destructor's, no longer touches a camera that may have a new target.
void ScreenshotTakerPlayMode::Dispose() {
  if (camera_) {
    camera_->set_enabled(false);
    camera_->set_targetTexture(nullptr);
  }
  camera_ = engine::Ref<engine::Camera>();
  renderTexture_.reset();
  texture_ = {};
}

std::vector<uint8_t> ScreenshotTakerPlayMode::TakeScreenShot(ImageFormat format) {
  if (format == ImageFormat::EXR || (format != ImageFormat::PNG && format != ImageFormat::JPG && format != ImageFormat::RAW)) {
    throw std::invalid_argument(std::string("Called TakeScreenShot with invalid image format: ") + ImageFormatName(format));
  }
  if (!camera_ || !renderTexture_) throw CaptureFailedException("The capture was disposed");
  camera_->Render();
  texture_ = engine::RenderSystem::Get().ReadPixels(renderTexture_.get());
  if (texture_.width != width() || texture_.height != height() || texture_.empty()) {
    throw CaptureFailedException("The captured picture could not be read back");
  }
  // The picture is opaque: the page is paper.
  for (engine::Color32& pixel : texture_.pixels) pixel.a = 255;
  switch (format) {
    case ImageFormat::PNG:
      return engine::Screenshot::EncodePng(texture_);
    case ImageFormat::JPG: {
      std::vector<uint8_t> jpeg = engine::Screenshot::EncodeJpeg(texture_, JpegQuality);
      // The pages embed it as DeviceRGB.
      const auto frame = JpegFrameHeader::Read(jpeg);
      // A grey JPEG, with one component, is refused here rather than embedded with the wrong
      // colour space.
      if (!frame || frame->components != 3 || frame->width != width() || frame->height != height()) {
        throw CaptureFailedException("The JPEG encoder did not give a colour picture of the capture's size");
      }
      return jpeg;
    }
    // Only RAW gets here, since the check at the top refuses the rest. Each pixel gives three
    // bytes, without alpha: a 2 x 2 picture gives 12 bytes, row 1 and then row 0.
    default: {
      std::vector<uint8_t> raw;
      raw.reserve(texture_.pixels.size() * 3);
      for (int y = texture_.height - 1; y >= 0; --y) {
        for (int x = 0; x < texture_.width; ++x) {
          const engine::Color32 c = texture_.At(x, y);
          raw.insert(raw.end(), {c.r, c.g, c.b});
        }
      }
      return raw;
    }
  }
}

}  // namespace melodeck
