#include "engine/text/TextRenderer.h"

#include <cmath>

#include "engine/math/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransformMatrix.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {
Vector2 ToPixel(const Matrix4x4& m, float x, float y) {
  return {m.m[0][0] * x + m.m[0][1] * y + m.m[0][3], m.m[1][0] * x + m.m[1][1] * y + m.m[1][3]};
}

void Quad(RenderBatch& batch, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 c) {
  const Matrix4x4& m = batch.toTarget;
  int base;
  RenderVertex* v = batch.AddVertices(4, base);
  v[0] = {ToPixel(m, x0, y0), c, {u0, v1}};
  v[1] = {ToPixel(m, x1, y0), c, {u1, v1}};
  v[2] = {ToPixel(m, x1, y1), c, {u1, v0}};
  v[3] = {ToPixel(m, x0, y1), c, {u0, v0}};
  batch.AddQuadIndices(base);
}
}  // namespace

TextRenderer::TextRenderer() {
  settings_.horizontal = HorizontalAlignment::Center;
  settings_.vertical = VerticalAlignment::Middle;
}

void TextRenderer::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

const TextInfo& TextRenderer::textInfo() const {
  if (dirty_ || fontVersion_ != FontLibrary::version()) {
    Rect rect(-pivot_.x * rectSize_.x, -pivot_.y * rectSize_.y, rectSize_.x, rectSize_.y);
    info_ = TextLayout::Layout(text_, settings_, rect);
    ++layoutVersion_;
    dirty_ = false;
    fontVersion_ = FontLibrary::version();
  }
  return info_;
}

Bounds TextRenderer::textBounds() const {
  Rect r = textInfo().textBounds;
  return Bounds::FromMinMax({r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0});
}

bool TextRenderer::HasGeometry() const {
  for (const auto& c : textInfo().characters) {
    if (c.isVisible) return true;
  }
  return false;
}

int TextRenderer::FindIntersectingLink(Vector3 worldPoint) const {
  Vector3 local = LocalToWorldMatrix(transform()).inverse().MultiplyPoint3x4(worldPoint);
  return TextLayout::FindIntersectingLink(textInfo(), local);
}

int TextRenderer::RasterSize(float pixels) {
  static constexpr int kSizes[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};
  for (int s : kSizes) {
    if (static_cast<float>(s) >= pixels * 0.95f) return s;
  }
  return 256;
}

void TextRenderer::BuildQuads(float pixelsPerUnit) const {
  const TextInfo& info = textInfo();
  quads_.clear();
  constexpr float P = static_cast<float>(GlyphAtlas::kPageSize);
  for (const auto& c : info.characters) {
    if (!c.isVisible) continue;
    Color tint = c.color;
    tint.a *= alpha_;
    if (c.sprite) {
      const Sprite& sprite = *c.sprite;
      Rect r = sprite.textureRect();
      float W = static_cast<float>(sprite.texture()->width()), H = static_cast<float>(sprite.texture()->height());
      float y0 = c.baseLine - c.pointSize * 0.1f;
      quads_.push_back({sprite.texture().get(), c.origin.x, y0, c.origin.x + c.advance, y0 + c.pointSize, r.x / W,
                        1.0f - (r.y + r.height) / H, (r.x + r.width) / W, 1.0f - r.y / H, Color32(Color(1, 1, 1, tint.a))});
      continue;
    }
    int raster = RasterSize(c.pointSize * pixelsPerUnit);
    GlyphAtlas& atlas = GlyphAtlas::For(*c.face, raster);
    const AtlasGlyph* g = atlas.Get(c.character);
    if (g == nullptr) continue;
    float k = c.pointSize / static_cast<float>(raster);
    float x0 = c.origin.x + static_cast<float>(g->left) * k;
    float y1 = c.baseLine + static_cast<float>(g->top) * k;
    quads_.push_back({atlas.page(g->page).get(), x0, y1 - static_cast<float>(g->height) * k,
                      x0 + static_cast<float>(g->width) * k, y1, static_cast<float>(g->x) / P, static_cast<float>(g->y) / P,
                      static_cast<float>(g->x + g->width) / P, static_cast<float>(g->y + g->height) / P, Color32(tint)});
  }
}

void TextRenderer::Draw(RenderBatch& batch) const {
  (void)textInfo();
  const Matrix4x4& m = batch.toTarget;
  float pixelsPerUnit = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0]);
  // Rebuild when the layout, the atlases, the alpha or the screen scale (beyond 2 %) changed.
  if (quadsLayout_ != layoutVersion_ || quadsGeneration_ != GlyphAtlas::generation() || quadsAlpha_ != alpha_ ||
      std::fabs(pixelsPerUnit - quadsScale_) > 0.02f * quadsScale_) {
    BuildQuads(pixelsPerUnit);
    quadsLayout_ = layoutVersion_;
    quadsGeneration_ = GlyphAtlas::generation();
    quadsAlpha_ = alpha_;
    quadsScale_ = pixelsPerUnit;
  }
  for (const auto& q : quads_) {
    batch.SetTexture(q.texture);
    Quad(batch, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, q.color);
  }
}

}  // namespace engine
