#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// One vertex as backends take it: position in target pixels (origin top left, y down), a colour
// that multiplies the texel, and texture coordinates (0,0 top left, 1,1 bottom right).
// The layout matches SDL_Vertex.
struct RenderVertex {
  Vector2 position;
  Color32 color;
  Vector2 uv;
};
static_assert(sizeof(RenderVertex) == 20);

// A texture living in a backend; 0 is none (untextured geometry, or the screen as a target).
using BackendTexture = uint32_t;

enum class TextureUsage { Static, Target };

// What the render system needs of a graphics API: textures, targets, clearing, indexed
// triangles, pixel read-back.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // 0 when the texture cannot be made.
  [[nodiscard]] virtual BackendTexture CreateTexture(int width, int height, TextureUsage usage, FilterMode filter) = 0;
  // Replaces the texture's pixels; `pixels` holds width x height values, rows from the top.
  virtual void UpdateTexture(BackendTexture texture, std::span<const Color32> pixels) = 0;
  virtual void DestroyTexture(BackendTexture texture) = 0;

  // Where the following commands go: a target texture, or 0 for the screen.
  virtual void SetTarget(BackendTexture target) = 0;
  // Limits drawing and clearing to `area` of the target (pixels, origin top left).
  virtual void SetClip(RectInt area) = 0;
  virtual void Clear(Color32 color) = 0;
  // Alpha-blended triangles; `indices` index `vertices` in threes.
  virtual void DrawTriangles(BackendTexture texture, std::span<const RenderVertex> vertices, std::span<const int> indices) = 0;
  // Reads `area` of the current target into `out` (area.width x area.height values, rows from the top).
  [[nodiscard]] virtual bool ReadPixels(RectInt area, std::span<Color32> out) = 0;

  // The screen's size in pixels.
  [[nodiscard]] virtual int screenWidth() const = 0;
  [[nodiscard]] virtual int screenHeight() const = 0;
  // The largest texture side the backend can make.
  [[nodiscard]] virtual int maxTextureSize() const = 0;

  // Brackets the commands of one frame.
  virtual void BeginFrame() {}
  virtual void EndFrame() {}
};

}  // namespace engine
