/*
 * Turns a string into textured quads for the canvas mesh. Changes to the text or settings only
 * mark the layout dirty; textInfo() redoes it on the next read and keeps the result in mutable
 * members, so const calls can do the work. PopulateMesh() then walks the laid-out characters and
 * adds a sprite or glyph quad for each visible one it can resolve.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() {
  // White is neutral in the per-character multiply of PopulateMesh, so unstyled text shows exactly
  // the graphic's own colour.
  settings_.color = Color::white();
  set_color(Color::FromBytes(0x1F, 0x24, 0x30));
  set_raycastTarget(false);
}

void Text::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

float Text::ScreenPixelsPerUnit() const {
  float scale = std::fabs(transform().lossyScale().y);
  // A camera canvas lives in its camera's world: its units are world units there.
  const Canvas* root = canvas() != nullptr ? canvas()->rootCanvas() : nullptr;
  // The orthographic view is twice orthographicSize high. With scale 0.01, size 5 and 1080 pixels,
  // a unit covers 0.01 * 1080 / 10 = 1.08 pixels.
  if (root != nullptr && root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera.alive()) {
    const Camera& camera = *root->worldCamera;
    const float height = camera.pixelRect().height;
    if (camera.orthographicSize() > 0 && height > 0) scale *= height / (2.0f * camera.orthographicSize());
  }
  return scale > 0 ? scale : 1.0f;
}

TextSettings Text::EffectiveSettings() const {
  TextSettings s = settings_;
  s.pixelsPerUnit = ScreenPixelsPerUnit();
  return s;
}

const TextInfo& Text::textInfo() const {
  const RectTransform& rect = rectTransform();
  Vector2 min = rect.rectMin(), size = rect.rectSize();
  TextSettings s = EffectiveSettings();
  // The pixel scale counts as an input too, so a zoom or a canvas rescale lays the text out again
  // even when the rectangle stays the same.
  if (dirty_ || !(min == laidOutMin_) || !(size == laidOutSize_) || s.pixelsPerUnit != laidOutPixelsPerUnit_ ||
      fontVersion_ != FontLibrary::version()) {
    info_ = TextLayout::Layout(text_, s, Rect(min, size));
    laidOutMin_ = min;
    laidOutSize_ = size;
    laidOutPixelsPerUnit_ = s.pixelsPerUnit;
    // Read after the layout, so a version raised during the layout does not force another one on
    // the next call.
    fontVersion_ = FontLibrary::version();
    dirty_ = false;
  }
  return info_;
}

float Text::preferredWidth() const { return TextLayout::PreferredSize(text_, EffectiveSettings(), 0).x; }

float Text::preferredHeight() const {
  // Depends on the current width, unlike preferredWidth(), so the width must be settled before the
  // height is asked for.
  return TextLayout::PreferredSize(text_, EffectiveSettings(), rectTransform().rectSize().x).y;
}

void Text::PopulateMesh(UIMesh& mesh) const {
  const TextInfo& info = textInfo();
  Color base = drawColor();
  // Glyphs are rasterised for the size they cover on screen.
  const float pixelsPerUnit = ScreenPixelsPerUnit();
  for (const auto& c : info.characters) {
    if (!c.isVisible) continue;
    Color tint = c.color * base;
    if (c.sprite) {
      const Sprite& sprite = *c.sprite;
      mesh.SetTexture(sprite.texture().get());
      Rect r = sprite.textureRect();
      float W = static_cast<float>(sprite.texture()->width()), H = static_cast<float>(sprite.texture()->height());
      float y0 = c.baseLine - c.pointSize * 0.1f;
      // Inline sprites keep their own colours and take only the alpha of the tint.
      mesh.AddRect({c.origin.x, y0}, {c.origin.x + c.advance, y0 + c.pointSize}, Color(1, 1, 1, tint.a), {r.x / W, r.y / H},
                   {(r.x + r.width) / W, (r.y + r.height) / H});
      continue;
    }
    if (!c.face) continue;
    int raster = TextRenderer::RasterSize(c.pointSize * pixelsPerUnit);
    GlyphAtlas& atlas = GlyphAtlas::For(*c.face, raster);
    const AtlasGlyph* g = atlas.Get(c.character);
    if (g == nullptr) continue;
    // Converts atlas pixels back to local units: at point size 20 and raster size 40, k is 0.5 and
    // a glyph 30 pixels wide covers 15 units.
    float k = c.pointSize / static_cast<float>(raster);
    float x0 = c.origin.x + static_cast<float>(g->left) * k;
    float y1 = c.baseLine + static_cast<float>(g->top) * k;
    float x1 = x0 + static_cast<float>(g->width) * k;
    float y0 = y1 - static_cast<float>(g->height) * k;
    constexpr float P = static_cast<float>(GlyphAtlas::kPageSize);
    mesh.SetTexture(atlas.page(g->page).get());
    // Atlas rows count from the top; UI uvs from the bottom.
    mesh.AddRect({x0, y0}, {x1, y1}, tint, {static_cast<float>(g->x) / P, 1.0f - static_cast<float>(g->y + g->height) / P},
                 {static_cast<float>(g->x + g->width) / P, 1.0f - static_cast<float>(g->y) / P});
  }
}

}  // namespace engine
