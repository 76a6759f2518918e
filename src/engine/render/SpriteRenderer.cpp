/*
 * Turns a sprite into textured triangles in target pixels. Draw first tries an upright picture for
 * turned sprites that have a source; otherwise it picks a picture for the current scale and passes
 * it to DrawSimple or DrawSliced. Both take their rectangle from LocalRect, with the pivot at the
 * local origin, and mirror it by negating coordinates. The batch must already hold the mapping to
 * the target in toTarget.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color32.h"

namespace engine {

namespace {
Vector2 ToPixel(const Matrix4x4& m, float x, float y) {
  return {m.m[0][0] * x + m.m[0][1] * y + m.m[0][3], m.m[1][0] * x + m.m[1][1] * y + m.m[1][3]};
}
}  // namespace

void SpriteRenderer::set_sprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  // Sliced mode keeps the size that was set, since there it is independent of the sprite.
  if (sprite_ && drawMode_ == SpriteDrawMode::Simple) size_ = sprite_->size();
  BoundsChanged();
}

void SpriteRenderer::LocalRect(const Sprite& sprite, float& x0, float& y0, float& x1, float& y1) const {
  // The normalized pivot is used so that a picture of another resolution still lines up with the
  // base sprite.
  Vector2 s = drawMode_ == SpriteDrawMode::Sliced ? size_ : sprite.size();
  Vector2 p = sprite.normalizedPivot();
  x0 = -p.x * s.x;
  y0 = -p.y * s.y;
  x1 = x0 + s.x;
  y1 = y0 + s.y;
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_) return {};
  float x0, y0, x1, y1;
  LocalRect(*sprite_, x0, y0, x1, y1);
  // Mirroring about the pivot swaps the negated ends so that the minimum stays first: -1 to 3
  // becomes -3 to 1.
  if (flipX_) {
    float t = x0;
    x0 = -x1;
    x1 = -t;
  }
  if (flipY_) {
    float t = y0;
    y0 = -y1;
    y1 = -t;
  }
  return Bounds::FromMinMax({x0, y0, 0}, {x1, y1, 0});
}

void SpriteRenderer::Draw(RenderBatch& batch) const {
  if (!sprite_) return;
  const Matrix4x4& m = batch.toTarget;
  if (sprite_->source() && drawMode_ == SpriteDrawMode::Simple && DrawUpright(batch)) return;
  // Pixels one local unit covers along each axis pick the picture of a redrawn sprite.
  Vector2 perUnit{std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0]),
                  std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1])};
  if (drawMode_ == SpriteDrawMode::Sliced) {
    // Along an axis without borders a sliced sprite is only stretched to its size: it is shown
    // at the pixels that size covers, per unit of the sprite.
    const Vector2 own = sprite_->size();
    const Vector4 b = sprite_->border();
    // A one-unit sprite stretched to 20 units at 10 pixels per unit covers 200 pixels, so it asks
    // for 200 per unit. With borders the corners keep their own scale, and the factor is left out.
    if (b.x + b.z == 0 && own.x > 0) perUnit.x *= std::fabs(size_.x) / own.x;
    if (b.y + b.w == 0 && own.y > 0) perUnit.y *= std::fabs(size_.y) / own.y;
  }
  const Sprite& picture = sprite_->ForScreen(perUnit);
  batch.SetTexture(picture.texture().get(), tint_);
  if (drawMode_ == SpriteDrawMode::Sliced) {
    DrawSliced(picture, batch);
  } else {
    DrawSimple(picture, batch);
  }
}

bool SpriteRenderer::DrawUpright(RenderBatch& batch) const {
  const Matrix4x4& m = batch.toTarget;
  const float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
  // The flips go into the mapping, so the source draws the mirrored picture and the corners below
  // need no flipping.
  const std::array<float, 4> linear{m.m[0][0] * fx, m.m[1][0] * fx, m.m[0][1] * fy, m.m[1][1] * fy};
  // Only turned mappings need it; axis-aligned ones are drawn from resolution variants.
  const float turn = std::fabs(linear[1]) + std::fabs(linear[2]);
  const float scale = std::fabs(linear[0]) + std::fabs(linear[3]);
  // A quarter turn leaves scale at 0 and still counts as turned, while a mapping of all zeros
  // fails the test and returns false.
  if (!(turn > 1e-3f * scale)) return false;
  const UprightPicture* picture = sprite_->UprightFor(linear);
  if (picture == nullptr || !picture->sprite) return false;
  const Sprite& s = *picture->sprite;
  const Vector2 pivot = ToPixel(m, 0, 0);
  const float w = s.rect().width, h = s.rect().height;
  // The pivot is the local origin, and pivotPixel counts from the picture's top left, so
  // subtracting it gives the top-left corner in a target whose y runs downward.
  const float x0 = pivot.x - picture->pivotPixel.x, y0 = pivot.y - picture->pivotPixel.y;
  batch.SetTexture(s.texture().get(), tint_);
  Color32 c = color_;
  int base;
  RenderVertex* v = batch.AddVertices(4, base);
  // The coordinates span 0 to 1, so the picture has to fill its whole texture.
  v[0] = {{x0, y0 + h}, c, {0, 1}};
  v[1] = {{x0 + w, y0 + h}, c, {1, 1}};
  v[2] = {{x0 + w, y0}, c, {1, 0}};
  v[3] = {{x0, y0}, c, {0, 0}};
  batch.AddQuadIndices(base);
  return true;
}

void SpriteRenderer::DrawSimple(const Sprite& sprite, RenderBatch& batch) const {
  float x0, y0, x1, y1;
  LocalRect(sprite, x0, y0, x1, y1);
  float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
  const Texture2D& tex = *sprite.texture();
  Rect r = sprite.textureRect();
  float W = static_cast<float>(tex.width()), H = static_cast<float>(tex.height());
  float u0 = r.x / W, u1 = (r.x + r.width) / W;
  // Sprite rectangles count y from the bottom and texture coordinates from the top. In a texture
  // 100 high, a rectangle at y 20 and 30 high runs from v 0.5 at its top to 0.8 at its bottom.
  float vTop = 1.0f - (r.y + r.height) / H, vBottom = 1.0f - r.y / H;
  Color32 c = color_;
  const Matrix4x4& m = batch.toTarget;
  int base;
  RenderVertex* v = batch.AddVertices(4, base);
  v[0] = {ToPixel(m, x0 * fx, y0 * fy), c, {u0, vBottom}};
  v[1] = {ToPixel(m, x1 * fx, y0 * fy), c, {u1, vBottom}};
  v[2] = {ToPixel(m, x1 * fx, y1 * fy), c, {u1, vTop}};
  v[3] = {ToPixel(m, x0 * fx, y1 * fy), c, {u0, vTop}};
  batch.AddQuadIndices(base);
}

void SpriteRenderer::DrawSliced(const Sprite& sprite, RenderBatch& batch) const {
  float x0, y0, x1, y1;
  LocalRect(sprite, x0, y0, x1, y1);
  float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
  const Texture2D& tex = *sprite.texture();
  Rect r = sprite.textureRect();
  Vector4 b = sprite.border();
  float ppu = sprite.pixelsPerUnit();
  float W = static_cast<float>(tex.width()), H = static_cast<float>(tex.height());

  // Borders shrink together when the size is smaller than both of them.
  float l = b.x / ppu, bt = b.y / ppu, rt = b.z / ppu, tp = b.w / ppu;
  float w = x1 - x0, h = y1 - y0;
  // Two borders of 1 unit in a width of 1.5 are scaled by 0.75 to 0.75 each, which leaves no
  // centre column.
  if (l + rt > w && l + rt > 0) {
    float k = w / (l + rt);
    l *= k;
    rt *= k;
  }
  if (bt + tp > h && bt + tp > 0) {
    float k = h / (bt + tp);
    bt *= k;
    tp *= k;
  }
  const float xs[4] = {x0, x0 + l, x1 - rt, x1};
  const float ys[4] = {y0, y0 + bt, y1 - tp, y1};
  // The texture cuts use the full borders even when the drawn ones shrank, so corners are squeezed
  // rather than cropped.
  const float us[4] = {r.x / W, (r.x + b.x) / W, (r.x + r.width - b.z) / W, (r.x + r.width) / W};
  const float vs[4] = {1.0f - r.y / H, 1.0f - (r.y + b.y) / H, 1.0f - (r.y + r.height - b.w) / H,
                       1.0f - (r.y + r.height) / H};
  Color32 c = color_;
  const Matrix4x4& m = batch.toTarget;
  int base;
  RenderVertex* v = batch.AddVertices(16, base);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) v[j * 4 + i] = {ToPixel(m, xs[i] * fx, ys[j] * fy), c, {us[i], vs[j]}};
  }
  for (int j = 0; j < 3; ++j) {
    // Rows and columns without extent, from a zero border or a used-up centre, get no triangles,
    // though their vertices are already in the grid.
    if (ys[j + 1] - ys[j] <= 0) continue;
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0) continue;
      // The grid is four vertices wide, so a + 4 lies one row up from a and a + 5 is the opposite
      // corner of the cell.
      int a = base + j * 4 + i;
      batch.AddTriangle(a, a + 1, a + 5);
      batch.AddTriangle(a, a + 5, a + 4);
    }
  }
}

}  // namespace engine
