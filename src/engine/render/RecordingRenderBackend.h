#pragma once

#include <map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// A backend that draws nothing and keeps what it was asked to do, for tests: the draw calls of
// the last frame with their vertices, the clears, and the textures it holds. Read-back gives
// the target's last clear colour.
class RecordingRenderBackend : public RenderBackend {
 public:
  struct DrawCall {
    BackendTexture target = 0;
    BackendTexture texture = 0;
    RectInt clip;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
  };
  struct ClearCall {
    BackendTexture target = 0;
    RectInt clip;
    Color32 color;
  };
  struct TextureInfo {
    int width = 0;
    int height = 0;
    TextureUsage usage = TextureUsage::Static;
    int uploads = 0;
    std::vector<Color32> pixels;
  };

  RecordingRenderBackend(int screenWidth, int screenHeight, int maxTextureSize = 16384);

  [[nodiscard]] BackendTexture CreateTexture(int width, int height, TextureUsage usage, FilterMode filter) override;
  void UpdateTexture(BackendTexture texture, std::span<const Color32> pixels) override;
  void DestroyTexture(BackendTexture texture) override;
  void SetTarget(BackendTexture target) override { target_ = target; }
  void SetClip(RectInt area) override { clip_ = area; }
  void Clear(Color32 color) override;
  void DrawTriangles(BackendTexture texture, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
  [[nodiscard]] bool ReadPixels(RectInt area, std::span<Color32> out) override;
  [[nodiscard]] int screenWidth() const override { return width_; }
  [[nodiscard]] int screenHeight() const override { return height_; }
  [[nodiscard]] int maxTextureSize() const override { return maxTextureSize_; }
  void BeginFrame() override;

  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Off: keep only counts, not vertices (for benchmarks).
  bool keepGeometry = true;

  [[nodiscard]] const std::vector<DrawCall>& draws() const { return draws_; }
  [[nodiscard]] const std::vector<ClearCall>& clears() const { return clears_; }
  [[nodiscard]] const std::map<BackendTexture, TextureInfo>& textures() const { return textures_; }
  [[nodiscard]] size_t triangleCount() const { return triangles_; }
  [[nodiscard]] size_t drawCount() const { return drawCount_; }

 private:
  int width_;
  int height_;
  int maxTextureSize_;
  BackendTexture target_ = 0;
  RectInt clip_;
  BackendTexture next_ = 1;
  std::map<BackendTexture, TextureInfo> textures_;
  std::map<BackendTexture, Color32> lastClear_;
  std::vector<DrawCall> draws_;
  std::vector<ClearCall> clears_;
  size_t triangles_ = 0;
  size_t drawCount_ = 0;
};

}  // namespace engine
