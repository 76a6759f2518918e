/*
 * Converts laid-out characters into textured rectangles and writes those into a render batch.
 * Build works in the text's local units, choosing an atlas size through RasterSize and scaling the
 * glyph's pixel placement back to the point size. Append then applies the batch's transform, so
 * quads can be reused while text, scale and atlases stay the same.
 */
#include "engine/text/TextGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {
// Applies the x and y rows of the matrix to a point with z = 0.
Vector2 ToPixel(const Matrix4x4& m, float x, float y) {
  return {m.m[0][0] * x + m.m[0][1] * y + m.m[0][3], m.m[1][0] * x + m.m[1][1] * y + m.m[1][3]};
}
}  // namespace

int TextGeometry::RasterSize(float pixels) {
  // Up to 64 pixels glyphs are drawn at their exact size, so they are never resampled; above
  // that (a zoomed sheet) a few sizes serve, to bound the number of atlases.
  if (pixels <= 64.0f) return std::max(4, static_cast<int>(std::lround(pixels)));
  static constexpr int kSizes[] = {96, 128, 192, 256};
  for (int s : kSizes) {
    // A size up to 5% too small is accepted: 100 pixels use 96, but 102 need at least 96.9 and use
    // 128.
    if (static_cast<float>(s) >= pixels * 0.95f) return s;
  }
  return 256;
}

void TextGeometry::Build(const TextInfo& info, float pixelsPerUnit, float alpha, std::vector<TextQuad>& out) {
  out.clear();
  constexpr float P = static_cast<float>(GlyphAtlas::kPageSize);
  for (const auto& c : info.characters) {
    if (!c.isVisible) continue;
    Color tint = c.color;
    tint.a *= alpha;
    if (c.sprite) {
      const Sprite& sprite = *c.sprite;
      Rect r = sprite.textureRect();
      float W = static_cast<float>(sprite.texture()->width()), H = static_cast<float>(sprite.texture()->height());
      float y0 = c.baseLine - c.pointSize * 0.1f;
      // The sprite's box runs from a tenth of the point size below the baseline to nine tenths
      // above. Its rectangle counts from the bottom, so v is flipped to run from the top. The text
      // colour contributes its alpha alone.
      out.push_back({sprite.texture().get(), c.origin.x, y0, c.origin.x + c.advance, y0 + c.pointSize, r.x / W,
                     1.0f - (r.y + r.height) / H, (r.x + r.width) / W, 1.0f - r.y / H, Color32(Color(1, 1, 1, tint.a))});
      continue;
    }
    if (!c.face) continue;
    int raster = RasterSize(c.pointSize * pixelsPerUnit);
    GlyphAtlas& atlas = GlyphAtlas::For(*c.face, raster);
    const AtlasGlyph* g = atlas.Get(c.character);
    if (g == nullptr) continue;
    // Local units per atlas pixel: point size 20 drawn from a 40 pixel raster gives 0.5.
    float k = c.pointSize / static_cast<float>(raster);
    float x0 = c.origin.x + static_cast<float>(g->left) * k;
    float y1 = c.baseLine + static_cast<float>(g->top) * k;
    // The quad stores a raw texture pointer and does not keep the page alive.
    out.push_back({atlas.page(g->page).get(), x0, y1 - static_cast<float>(g->height) * k, x0 + static_cast<float>(g->width) * k,
                   y1, static_cast<float>(g->x) / P, static_cast<float>(g->y) / P, static_cast<float>(g->x + g->width) / P,
                   static_cast<float>(g->y + g->height) / P, Color32(tint)});
  }
}

void TextGeometry::Append(RenderBatch& batch, const std::vector<TextQuad>& quads) {
  const Matrix4x4& m = batch.toTarget;
  for (const auto& q : quads) {
    batch.SetTexture(q.texture);
    int base;
    RenderVertex* v = batch.AddVertices(4, base);
    // v grows downwards while y grows upwards, so the bottom corners (y0) take v1 and the top ones
    // v0.
    v[0] = {ToPixel(m, q.x0, q.y0), q.color, {q.u0, q.v1}};
    v[1] = {ToPixel(m, q.x1, q.y0), q.color, {q.u1, q.v1}};
    v[2] = {ToPixel(m, q.x1, q.y1), q.color, {q.u1, q.v0}};
    v[3] = {ToPixel(m, q.x0, q.y1), q.color, {q.u0, q.v0}};
    batch.AddQuadIndices(base);
  }
}

}  // namespace engine
