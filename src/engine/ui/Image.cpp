/*
 * Builds the mesh of a sprite, or of a plain rectangle without one, and reports the sizes the
 * layout should give it. Drawing and measuring both go through activeSprite(), so an override
 * sprite changes the picture and the reported size together. Sliced borders are converted with
 * pixelsPerUnit() in both places, which keeps the reported minimum equal to the borders drawn.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const Texture* Image::mainTexture() const {
  const auto& s = activeSprite();
  return s ? s->texture().get() : nullptr;
}

bool Image::hasBorder() const {
  const auto& s = activeSprite();
  if (!s) return false;
  Vector4 b = s->border();
  return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

// Sprite pixels are divided by this to get canvas units: a sprite at 200 with a reference of 100
// and multiplier 1 gives 2, so a 20 pixel border is 10 units wide. Without a sprite or a canvas,
// 100 stands in.
float Image::pixelsPerUnit() const {
  const auto& s = activeSprite();
  float spritePpu = s ? s->pixelsPerUnit() : 100.0f;
  float reference = 100.0f;
  if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
  return spritePpu / reference * pixelsPerUnitMultiplier;
}

void Image::PopulateMesh(UIMesh& mesh) const {
  const RectTransform& rect = rectTransform();
  Vector2 min = rect.rectMin(), max = rect.rectMax();
  Color c = drawColor();
  const auto& s = activeSprite();
  if (!s) {
    mesh.AddRect(min, max, c);
    return;
  }
  const Texture2D& tex = *s->texture();
  Rect r = s->textureRect();
  float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  Vector2 uv0(r.x / tw, r.y / th), uv1((r.x + r.width) / tw, (r.y + r.height) / th);
  if (type == Type::Simple || !hasBorder()) {
    if (preserveAspect && r.width > 0 && r.height > 0) {
      float aspect = r.width / r.height;
      Vector2 size = max - min;
      // The rectangle is too wide for the sprite, so the height is kept. A 2:1 sprite in 300 x 100
      // becomes 200 wide, and a pivot of 0.5 puts 50 of the spare 100 on the left.
      if (size.x / size.y > aspect) {
        float w = size.y * aspect;
        float x = min.x + (size.x - w) * rect.pivot().x;
        min.x = x;
        max.x = x + w;
      } else {
        float h = size.x / aspect;
        float y = min.y + (size.y - h) * rect.pivot().y;
        min.y = y;
        max.y = y + h;
      }
    }
    mesh.AddRect(min, max, c, uv0, uv1);
    return;
  }
  // Sliced: borders are left, bottom, right, top in sprite pixels.
  Vector4 b = s->border();
  float ppu = pixelsPerUnit();
  float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
  Vector2 size = max - min;
  // Borders larger than the rectangle shrink in proportion.
  if (left + right > size.x && left + right > 0) {
    // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
    // vanishes.
    float k = size.x / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > size.y && bottom + top > 0) {
    float k = size.y / (bottom + top);
    bottom *= k;
    top *= k;
  }
  float xs[4] = {min.x, min.x + left, max.x - right, max.x};
  float ys[4] = {min.y, min.y + bottom, max.y - top, max.y};
  // The texture cuts use the unshrunk borders, so a squeezed border still shows its whole artwork.
  float us[4] = {uv0.x, (r.x + b.x) / tw, (r.x + r.width - b.z) / tw, uv1.x};
  float vs[4] = {uv0.y, (r.y + b.y) / th, (r.y + r.height - b.w) / th, uv1.y};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (!fillCenter && x == 1 && y == 1) continue;
      // Skips strips without area, such as a missing border or a middle used up by the borders.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      mesh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
    }
  }
}

float Image::minWidth() const {
  const auto& s = activeSprite();
  if (!s || type != Type::Sliced) return 0;
  return (s->border().x + s->border().z) / pixelsPerUnit();
}

float Image::minHeight() const {
  const auto& s = activeSprite();
  if (!s || type != Type::Sliced) return 0;
  return (s->border().y + s->border().w) / pixelsPerUnit();
}

// A sliced image is content with just its borders, as the middle can stretch from nothing; a
// simple one asks for the sprite's full size.
float Image::preferredWidth() const {
  const auto& s = activeSprite();
  if (!s) return 0;
  return type == Type::Sliced ? minWidth() : s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  const auto& s = activeSprite();
  if (!s) return 0;
  return type == Type::Sliced ? minHeight() : s->rect().height / pixelsPerUnit();
}

}  // namespace engine
