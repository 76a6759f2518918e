#pragma once

#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/RenderBatch.h"
#include "engine/text/TextInfo.h"

namespace engine {

class Texture;

// One drawn character of a laid-out text: its texture (an atlas page or a sprite's texture),
// its corners in the text's local units and its texture coordinates.
struct TextQuad {
  const Texture* texture = nullptr;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Color32 color;
};

// Turns laid-out text into textured quads, for world text and for UI text alike.
class TextGeometry {
 public:
  // The quads of the visible characters, with glyphs rasterised for `pixelsPerUnit` screen pixels
  // per local unit, alpha multiplied by `alpha`.
  static void Build(const TextInfo& info, float pixelsPerUnit, float alpha, std::vector<TextQuad>& out);
  // Appends the quads to a batch, transformed by batch.toTarget.
  static void Append(RenderBatch& batch, const std::vector<TextQuad>& quads);
  // The atlas pixel size used for text that covers `pixels` screen pixels per em.
  [[nodiscard]] static int RasterSize(float pixels);
};

}  // namespace engine
