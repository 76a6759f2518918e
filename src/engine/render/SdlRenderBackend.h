#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/VisiblePart.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Draws through an SDL_Renderer: textured triangles with SDL_RenderGeometry, target textures,
// read-back. Either on a renderer it is given (the window's) or on a software renderer of its
// own that draws into memory, which needs no display at all.
class SdlRenderBackend : public RenderBackend {
 public:
  // Uses `renderer` without owning it.
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  // A software renderer drawing into a width x height surface; throws std::runtime_error when
  // SDL cannot make it.
  [[nodiscard]] static std::unique_ptr<SdlRenderBackend> CreateSoftware(int width, int height);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  [[nodiscard]] BackendTexture CreateTexture(int width, int height, TextureUsage usage, FilterMode filter) override;
  void UpdateTexture(BackendTexture texture, std::span<const Color32> pixels) override;
  void DestroyTexture(BackendTexture texture) override;
  void SetTarget(BackendTexture target) override;
  void SetClip(RectInt area) override;
  void Clear(Color32 color) override;
  void DrawTriangles(BackendTexture texture, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
  [[nodiscard]] bool ReadPixels(RectInt area, std::span<Color32> out) override;
  [[nodiscard]] int screenWidth() const override;
  [[nodiscard]] int screenHeight() const override;
  [[nodiscard]] int maxTextureSize() const override;
  void EndFrame() override;

  // Caps the texture size below what SDL allows (0: no cap).
  void set_maxTextureSizeLimit(int limit) { limit_ = limit; }
  [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
  // Software rasterising of triangles is slow; axis-aligned textured quads go as blits instead.
  void DrawQuadsAsCopies(SDL_Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
  // Triangles cut to the drawing area first.
  void DrawGeometry(SDL_Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
  // The current target's rectangle, the drawing area all of it.
  void SetTargetArea();
  // The screen's size in pixels, also while a texture is the target.
  [[nodiscard]] std::pair<int, int> ScreenSize() const;

  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;  // owned, with the renderer, when software
  bool owned_ = false;
  std::unordered_map<BackendTexture, SDL_Texture*> textures_;
  BackendTexture next_ = 1;
  RectInt target_;  // the current target, empty until known
  RectInt area_;    // where drawing lands: the target within the clip
  int limit_ = 0;
  bool software_ = false;
  std::vector<int> pending_;
  std::vector<VisiblePart::Copy> copies_;
  std::vector<RenderVertex> clippedVertices_;
  std::vector<int> clippedIndices_;
  mutable int screenW_ = 0;
  mutable int screenH_ = 0;
};

}  // namespace engine
