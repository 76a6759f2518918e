/*
 * Paints a part's two switch pictures on a 32 pixel canvas, the first time each state is asked
 * for. Each public method keeps a static pair of sprites and hands it to Made with a lambda for
 * its symbol; Made adds the tile before the symbol and the strike after it. Later calls return the
 * same shared sprite.
 */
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

// A tile in the look of `on` with the symbol `draw` paints, struck through when off; made once.
template <class Draw>
std::shared_ptr<engine::Sprite> Made(std::shared_ptr<engine::Sprite> (&made)[2], bool on, const Draw& draw) {
  // A reference into the caller's static array, so the assignment at the end fills the slot for
  // this state.
  auto& sprite = made[on ? 1 : 0];
  if (sprite) return sprite;
  const Look look = LookFor(on);
  PictureCanvas canvas(PartTogglePictures::Size, PartTogglePictures::Size);
  canvas.RoundRect(0, 0, PartTogglePictures::Size, PartTogglePictures::Size, 8, look.tile);
  draw(canvas, look);
  if (!on) {
    // The wider stroke in the tile's colour clears (4.5 - 2) / 2 = 1.25 pixels on both sides of
    // the ink stroke, which must therefore come second.
    canvas.Line(8, 8, 24, 24, 4.5f, look.tile);
    canvas.Line(8, 8, 24, 24, 2, look.ink);
  }
  sprite = canvas.ToSprite();
  return sprite;
}

}  // namespace

std::shared_ptr<engine::Sprite> PartTogglePictures::Sound(bool on) {
  static std::shared_ptr<engine::Sprite> made[2];
  return Made(made, on, [](PictureCanvas& canvas, const Look& look) {
    canvas.RoundRect(7, 13, 5, 6, 1, look.ink);
    canvas.Polygon({{10, 13}, {17, 8}, {17, 24}, {10, 19}}, look.ink);
    canvas.Curve({20, 12.5f}, {23, 16}, {20, 19.5f}, 1.8f, look.ink);
    canvas.Curve({22.5f, 9.5f}, {28, 16}, {22.5f, 22.5f}, 1.8f, look.ink);
  });
}

std::shared_ptr<engine::Sprite> PartTogglePictures::Visible(bool on) {
  static std::shared_ptr<engine::Sprite> made[2];
  return Made(made, on, [](PictureCanvas& canvas, const Look& look) {
    canvas.Ellipse(16, 16, 10, 6.5f, 0, look.ink);
    // Hollows the ellipse beneath, leaving an outline about 1.8 pixels wide at the sides.
    canvas.Ellipse(16, 16, 8.2f, 4.8f, 0, look.tile);
    canvas.Circle(16, 16, 3.6f, look.ink);
  });
}

}  // namespace melodeck
