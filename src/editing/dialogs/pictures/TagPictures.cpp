/*
 * Draws the small tag and swatch pictures with PictureCanvas and keeps them in function statics,
 * so each is painted once and shared afterwards. Cross keeps one sprite per requested size. Dark
 * rims come from painting a larger translucent shape first and a white one over it; the cross has
 * a red of its own instead of white.
 */
#include "editing/dialogs/pictures/TagPictures.h"

#include <map>

#include "editing/dialogs/pictures/PictureCanvas.h"
#include "engine/render/Sprite.h"

namespace melodeck {

namespace {

using engine::Color;

const Color Edge(0, 0, 0, 0.28f);

// A luggage tag pointing left: its body from x0, its point at the left, a hole near the point.
void Tag(PictureCanvas& canvas, float x0, float y0, float w, float h) {
  // A point half as long as the tag is high gives slanted sides at 45 degrees.
  const float point = h * 0.5f;
  canvas.Polygon({{x0 - 1.5f, y0 + h * 0.5f}, {x0 + point, y0 - 1.5f}, {x0 + point, y0 + h + 1.5f}}, Edge);
  // Starts 4 pixels before the triangle's base, since two soft edges that merely met would leave a
  // visible seam. Its right end falls at x0 + w + 1.5, the same rim as elsewhere.
  canvas.RoundRect(x0 + point - 4, y0 - 1.5f, w - point + 5.5f, h + 3, 5, Edge);
  canvas.Polygon({{x0, y0 + h * 0.5f}, {x0 + point, y0}, {x0 + point, y0 + h}}, Color::white());
  canvas.RoundRect(x0 + point - 3, y0, w - point + 3, h, 4, Color::white());
  canvas.Circle(x0 + point * 0.8f, y0 + h * 0.5f, 2.2f, Edge);
}

}  // namespace

std::shared_ptr<engine::Sprite> TagPictures::SingleTag() {
  static std::shared_ptr<engine::Sprite> sprite;
  if (sprite) return sprite;
  PictureCanvas canvas(TagSize, TagSize);
  Tag(canvas, 3, 9, 34, 22);
  sprite = canvas.ToSprite();
  return sprite;
}

std::shared_ptr<engine::Sprite> TagPictures::MultipleTags() {
  static std::shared_ptr<engine::Sprite> sprite;
  if (sprite) return sprite;
  PictureCanvas canvas(TagSize, TagSize);
  // Painted from back to front: the first tag spans rows 3 to 17 and the next starts at 13,
  // covering its lower edge.
  Tag(canvas, 10, 3, 26, 14);
  Tag(canvas, 7, 13, 26, 14);
  Tag(canvas, 4, 23, 26, 14);
  sprite = canvas.ToSprite();
  return sprite;
}

std::shared_ptr<engine::Sprite> TagPictures::Cross(int size) {
  static std::map<int, std::shared_ptr<engine::Sprite>> made;
  // Inserts an empty slot for a new size; the reference stays valid and is filled below.
  auto& sprite = made[size];
  if (sprite) return sprite;
  PictureCanvas canvas(size, size);
  const float s = static_cast<float>(size);
  const Color ink = Color::FromBytes(0xD6, 0x45, 0x45);
  canvas.Line(s * 0.22f, s * 0.22f, s * 0.78f, s * 0.78f, s * 0.09f, ink);
  canvas.Line(s * 0.78f, s * 0.22f, s * 0.22f, s * 0.78f, s * 0.09f, ink);
  sprite = canvas.ToSprite();
  return sprite;
}

std::shared_ptr<engine::Sprite> TagPictures::Swatch() {
  static std::shared_ptr<engine::Sprite> sprite;
  if (sprite) return sprite;
  PictureCanvas canvas(SwatchSize, SwatchSize);
  const float r = SwatchSize * 0.5f;
  // With r = 15 the discs have radii 14.5 and 13.5, which leaves a rim 1 pixel wide inside the
  // picture.
  canvas.Circle(r, r, r - 0.5f, Edge);
  canvas.Circle(r, r, r - 1.5f, Color::white());
  sprite = canvas.ToSprite();
  return sprite;
}

std::shared_ptr<engine::Sprite> TagPictures::Highlight() {
  static std::shared_ptr<engine::Sprite> sprite;
  if (sprite) return sprite;
  PictureCanvas canvas(HighlightSize, HighlightSize);
  const float r = HighlightSize * 0.5f;
  // With r = 20 the band runs from 16.5 to 19.5, staying half a pixel inside the picture and clear
  // of a swatch of radius 14.5 at the same scale.
  canvas.Ring(r, r, r - 2, 3, Color::white());
  sprite = canvas.ToSprite();
  return sprite;
}

}  // namespace melodeck
