/*
 * Holds texture pixels in memory, bottom row first, and fills them from colours, blocks or encoded
 * images. Load reads a file and passes its bytes to Decode, which converts them and flips the
 * rows. The shared base constructor gives each texture its id, and CheckSize bounds the sides of
 * both texture kinds. SetPixel and SetPixels32 leave the version alone, whereas Reinitialize
 * raises it.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// The limit also keeps width times height at or below 268,435,456, which fits an int.
constexpr int kMaxSide = 16384;

void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    throw std::invalid_argument("Texture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
  }
}

uint64_t NextId() {
  // The atomic counter gives textures created on different threads distinct ids.
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(int width, int height) : width_(width), height_(height), id_(NextId()) {}

Texture2D::Texture2D(int width, int height, Color32 fill) : Texture(width, height) {
  // This must precede the allocation, where a negative side cast to size_t would become huge.
  CheckSize(width, height);
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, Color32 fill) {
  return std::make_shared<Texture2D>(width, height, fill);
}

// Returns null for empty or undecodable data and for an image outside the size limits, instead of
// throwing for these.
std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return nullptr;
  // The 1 makes SDL_image close the stream, also on failure, so it is not closed here.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (loaded == nullptr) return nullptr;
  // RGBA32 means the bytes r, g, b, a in memory on either endianness, so rows can be copied
  // straight into Color32 values of that layout.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return nullptr;
  std::shared_ptr<Texture2D> texture;
  if (rgba->w >= 1 && rgba->h >= 1 && rgba->w <= kMaxSide && rgba->h <= kMaxSide) {
    texture = Create(rgba->w, rgba->h);
    for (int row = 0; row < rgba->h; ++row) {
      // Rows are stepped by pitch because a surface may pad them. With a height of 4, source row 0
      // goes to stored row 3.
      const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(row) * rgba->pitch;
      // Surfaces count rows from the top.
      std::memcpy(&texture->pixels_[static_cast<size_t>(rgba->h - 1 - row) * static_cast<size_t>(rgba->w)], src,
                  static_cast<size_t>(rgba->w) * 4);
    }
  }
  SDL_FreeSurface(rgba);
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  Sint64 size = SDL_RWsize(rw);
  // An unknown size is negative and yields an empty buffer, which Decode turns into null.
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  // A short read keeps only the bytes that arrived.
  bytes.resize(got);
  return Decode(bytes);
}

Color32 Texture2D::GetPixel(int x, int y) const {
  // Reads outside the texture return the nearest edge pixel, while SetPixel ignores writes there.
  x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
  y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != pixels_.size()) throw std::invalid_argument("SetPixels32: wrong number of pixels");
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture2D::SetPixels32(int x, int y, int w, int h, std::span<const Color32> block) {
  // A block larger than w x h is accepted and its surplus ignored.
  if (w < 0 || h < 0 || block.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
    throw std::invalid_argument("SetPixels32: block smaller than its size");
  }
  for (int row = 0; row < h; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= height_) continue;
    for (int col = 0; col < w; ++col) {
      int tx = x + col;
      // Parts outside the texture are skipped while the block keeps its full stride: with x = -1
      // and w = 3, column 1 lands at 0.
      if (tx < 0 || tx >= width_) continue;
      pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)] =
          block[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
    }
  }
}

void Texture2D::Reinitialize(int width, int height, Color32 fill) {
  // An out-of-range size throws before any member changes. The id stays the same, so the raised
  // version is what marks the new content.
  CheckSize(width, height);
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  Touch();
}

// No pixel storage is made here, only the size, the id and the range check.
RenderTexture::RenderTexture(int width, int height) : Texture(width, height) { CheckSize(width, height); }

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
  return std::make_shared<RenderTexture>(width, height);
}

}  // namespace engine
