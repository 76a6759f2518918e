/*
 * Lays a string out on demand and turns it into glyph quads at draw time, caching both stages.
 * Changing the text sets a dirty flag, and the next reader of textInfo() pays for the new layout.
 * Bounds, link lookup and drawing all start from that layout, whose version number tells Draw
 * whether its quads are stale.
 */
#include "engine/text/TextRenderer.h"

#include <cmath>

#include "engine/math/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransformMatrix.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

TextRenderer::TextRenderer() {
  reportsBoundsChanges_ = true;
  settings_.horizontal = HorizontalAlignment::Center;
  settings_.vertical = VerticalAlignment::Middle;
}

void TextRenderer::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
  BoundsChanged();
}

const TextInfo& TextRenderer::textInfo() const {
  if (dirty_ || fontVersion_ != FontLibrary::version()) {
    // Puts the pivot at the local origin: a 10 by 4 rectangle with pivot (0.5, 0.5) starts at (-5,
    // -2).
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

// textInfo() runs first because it may raise layoutVersion_, which is compared below.
void TextRenderer::Draw(RenderBatch& batch) const {
  (void)textInfo();
  const Matrix4x4& m = batch.toTarget;
  // Length of the transformed x axis, which rotation leaves unchanged: entries 3 and 4 give 5.
  float pixelsPerUnit = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0]);
  // Rebuild when the layout, the atlases, the alpha or the screen scale (beyond 2 %) changed.
  if (quadsLayout_ != layoutVersion_ || quadsGeneration_ != GlyphAtlas::generation() || quadsAlpha_ != alpha_ ||
      std::fabs(pixelsPerUnit - quadsScale_) > 0.02f * quadsScale_) {
    TextGeometry::Build(textInfo(), pixelsPerUnit, alpha_, quads_);
    quadsLayout_ = layoutVersion_;
    quadsGeneration_ = GlyphAtlas::generation();
    quadsAlpha_ = alpha_;
    quadsScale_ = pixelsPerUnit;
  }
  TextGeometry::Append(batch, quads_);
}

}  // namespace engine
