#include "editing/dialogs/pictures/PartTogglePictures.h"

#include "editing/dialogs/pictures/PictureCanvas.h"
#include "engine/render/Sprite.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

namespace {

using engine::Color;

struct Look {
  Color tile;
  Color ink;
};

Look LookFor(bool on) {
  if (on) return {Color::Lerp(DialogLook::Primary, Color::white(), 0.85f), DialogLook::Primary};
  return {Color::FromBytes(0xEE, 0xF0, 0xF4), Color::FromBytes(0x9A, 0xA1, 0xAE)};
}

void StrikeThrough(PictureCanvas& canvas, const Look& look) {
  canvas.Line(8, 8, 24, 24, 4.5f, look.tile);
  canvas.Line(8, 8, 24, 24, 2, look.ink);
}

}  // namespace

std::shared_ptr<engine::Sprite> PartTogglePictures::Sound(bool on) {
  static std::shared_ptr<engine::Sprite> made[2];
  auto& sprite = made[on ? 1 : 0];
  if (sprite) return sprite;
  const Look look = LookFor(on);
  PictureCanvas canvas(Size, Size);
  canvas.RoundRect(0, 0, Size, Size, 8, look.tile);
  canvas.RoundRect(7, 13, 5, 6, 1, look.ink);
  canvas.Polygon({{10, 13}, {17, 8}, {17, 24}, {10, 19}}, look.ink);
  canvas.Curve({20, 12.5f}, {23, 16}, {20, 19.5f}, 1.8f, look.ink);
  canvas.Curve({22.5f, 9.5f}, {28, 16}, {22.5f, 22.5f}, 1.8f, look.ink);
  if (!on) StrikeThrough(canvas, look);
  sprite = canvas.ToSprite();
  return sprite;
}

std::shared_ptr<engine::Sprite> PartTogglePictures::Visible(bool on) {
  static std::shared_ptr<engine::Sprite> made[2];
  auto& sprite = made[on ? 1 : 0];
  if (sprite) return sprite;
  const Look look = LookFor(on);
  PictureCanvas canvas(Size, Size);
  canvas.RoundRect(0, 0, Size, Size, 8, look.tile);
  canvas.Ellipse(16, 16, 10, 6.5f, 0, look.ink);
  canvas.Ellipse(16, 16, 8.2f, 4.8f, 0, look.tile);
  canvas.Circle(16, 16, 3.6f, look.ink);
  if (!on) StrikeThrough(canvas, look);
  sprite = canvas.ToSprite();
  return sprite;
}

}  // namespace melodeck
