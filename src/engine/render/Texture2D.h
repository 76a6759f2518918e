#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture whose pixels live in memory, row 0 at the bottom as the engine counts them.
// Changes reach the screen after Apply().
class Texture2D : public Texture {
 public:
  // A texture of the given size, every pixel `fill`; throws std::invalid_argument for sizes
  // below 1 or above 16384.
  [[nodiscard]] static std::shared_ptr<Texture2D> Create(int width, int height, Color32 fill = Color32::clear());
  // Decodes PNG or JPEG bytes; null when they cannot be read.
  [[nodiscard]] static std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes);
  [[nodiscard]] static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);

  [[nodiscard]] Color32 GetPixel(int x, int y) const;
  // Out-of-range coordinates are ignored.
  void SetPixel(int x, int y, Color32 c);
  // Every pixel, rows from the bottom; the span must hold width x height values.
  void SetPixels32(std::span<const Color32> pixels);
  [[nodiscard]] std::span<const Color32> GetPixels32() const { return pixels_; }
  // A block of rows from the bottom, `w` x `h` values, at (x, y); clipped to the texture.
  void SetPixels32(int x, int y, int w, int h, std::span<const Color32> block);
  // Publishes the pixel changes to the renderers.
  void Apply() { Touch(); }
  // Resizes, keeping no pixels.
  void Reinitialize(int width, int height, Color32 fill = Color32::clear());

  Texture2D(int width, int height, Color32 fill);

 private:
  std::vector<Color32> pixels_;
};

}  // namespace engine
