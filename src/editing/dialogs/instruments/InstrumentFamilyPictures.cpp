/*
 * Paints a family's picture in code, at whatever pixel size is asked for. Draw derives a pale tile
 * colour and a darker ink from the family's hue, fills the tile, then hands a Pen to DrawSymbol,
 * which paints the symbol over it. The coordinates are on the 48-unit grid, and the Pen turns them
 * into pixels. Shapes are painted in call order, so later ones cover earlier ones, and details
 * that look cut out are simply painted in the tile colour.
 */
#include "editing/dialogs/instruments/InstrumentFamilyPictures.h"

#include <vector>

#include "editing/dialogs/pictures/PictureCanvas.h"
#include "engine/math/Color.h"

namespace melodeck {

namespace {

using engine::Color;
using engine::Vector2;

// The family's number is used directly as the index, so the value must be one of the enumerators.
Color Hue(InstrumentFamily family) {
  // The hues stand in family order, from Piano to Brevanta. A new family needs its hue at the
  // matching position and a higher InstrumentFamilyCount.
  static const Color hues[InstrumentFamilyCount] = {
      Color::FromBytes(0x3A, 0x6F, 0xF7), Color::FromBytes(0xD9, 0x8E, 0x1F), Color::FromBytes(0x8E, 0x5B, 0xD9),
      Color::FromBytes(0xD9, 0x77, 0x3A), Color::FromBytes(0xB5, 0x54, 0x3C), Color::FromBytes(0xC9, 0x4F, 0x6D),
      Color::FromBytes(0x2E, 0xAD, 0x6B), Color::FromBytes(0xC2, 0x92, 0x12), Color::FromBytes(0x1F, 0x9E, 0x9E),
      Color::FromBytes(0x3D, 0x98, 0xD6), Color::FromBytes(0x6C, 0x5C, 0xE7), Color::FromBytes(0xA0, 0x6C, 0xD5),
      Color::FromBytes(0xE0, 0x56, 0xA0), Color::FromBytes(0x9C, 0x7A, 0x3C), Color::FromBytes(0xD6, 0x45, 0x45),
      Color::FromBytes(0x5F, 0x66, 0x75), Color::FromBytes(0xE8, 0x67, 0x3D)};
  return hues[static_cast<int>(family)];
}

// Draws on a 48-unit grid scaled to the picture.
class Pen {
 public:
  // The pen keeps a reference to the canvas, so the canvas must outlive it. Positions, radii and
  // thicknesses are all multiplied by the scale, which keeps the proportions the same at every
  // size; angles are passed on unscaled.
  Pen(PictureCanvas& canvas, float scale, Color ink) : canvas_(canvas), s_(scale), ink_(ink) {}
  void Circle(float x, float y, float r) { canvas_.Circle(x * s_, y * s_, r * s_, ink_); }
  void Ring(float x, float y, float r, float t) { canvas_.Ring(x * s_, y * s_, r * s_, t * s_, ink_); }
  void Ellipse(float x, float y, float rx, float ry, float degrees) { canvas_.Ellipse(x * s_, y * s_, rx * s_, ry * s_, degrees, ink_); }
  void Rect(float x, float y, float w, float h, float r) { canvas_.RoundRect(x * s_, y * s_, w * s_, h * s_, r * s_, ink_); }
  void Frame(float x, float y, float w, float h, float r, float t) { canvas_.RoundRectOutline(x * s_, y * s_, w * s_, h * s_, r * s_, t * s_, ink_); }
  void Line(float x0, float y0, float x1, float y1, float t) { canvas_.Line(x0 * s_, y0 * s_, x1 * s_, y1 * s_, t * s_, ink_); }
  void Curve(Vector2 a, Vector2 c, Vector2 b, float t) { canvas_.Curve(a * s_, c * s_, b * s_, t * s_, ink_); }
  // The corners are taken by value, so scaling them in place leaves the caller's list alone.
  void Polygon(std::vector<Vector2> corners) {
    for (auto& c : corners) c = c * s_;
    canvas_.Polygon(corners, ink_);
  }
  // The ink stays in force until the next call. Symbols that switch to another colour switch back
  // before they end or draw further ink shapes.
  void Use(Color ink) { ink_ = ink; }

 private:
  PictureCanvas& canvas_;
  float s_;
  Color ink_;
};

void DrawSymbol(InstrumentFamily family, Pen& p, Color ink, Color tile) {
  switch (family) {
    case InstrumentFamily::Piano:
      p.Frame(11, 14, 26, 20, 2.5f, 2);
      // The lines split the 26-unit frame into four keys of 6.5 units: 11 + 6.5 is 17.5, then 24
      // and 30.5.
      for (float x : {17.5f, 24.0f, 30.5f}) p.Line(x, 22, x, 33, 1.5f);
      for (float x : {15.5f, 21.5f, 28.0f, 33.0f}) p.Rect(x - 1.6f, 14, 3.2f, 11, 0.8f);
      break;
    case InstrumentFamily::ChromaticPercussion:
      p.Rect(10, 16, 5, 20, 1.5f);
      p.Rect(17, 18, 5, 16, 1.5f);
      p.Rect(24, 20, 5, 12, 1.5f);
      p.Rect(31, 22, 5, 8, 1.5f);
      p.Line(26, 12, 37, 17, 1.8f);
      p.Circle(37.5f, 17.5f, 2.6f);
      break;
    case InstrumentFamily::Organ:
      p.Rect(10, 33, 28, 4, 1.5f);
      {
        const float heights[] = {12, 18, 22, 18, 12};
        for (int i = 0; i < 5; ++i) {
          // Each pipe is 4 wide with a gap of 1.3. The last starts at 11.5 + 4 * 5.3 = 32.7 and
          // ends at 36.7, inside the base, which ends at 38. All pipes reach y 33, where the base
          // begins, so the tallest spans 11 to 33.
          const float x = 11.5f + i * 5.3f;
          p.Rect(x, 33 - heights[i], 4, heights[i], 2);
        }
      }
      break;
    case InstrumentFamily::Guitar:
      p.Line(27, 22, 37, 10, 3);
      p.Rect(34, 7, 6, 5, 1.5f);
      p.Circle(25, 24, 6.5f);
      p.Circle(19, 31, 8.5f);
      // A disc in the tile colour reads as the sound hole. It has to follow the two body circles,
      // or they would cover it.
      p.Use(tile);
      p.Circle(21.5f, 28.5f, 2.8f);
      p.Use(ink);
      break;
    case InstrumentFamily::Bass:
      p.Line(24, 26, 24, 8, 3);
      p.Rect(21, 6, 6, 5, 1.5f);
      p.Ellipse(24, 25, 7, 6, 0);
      p.Ellipse(24, 34, 10, 7.5f, 0);
      p.Use(tile);
      p.Line(20, 29, 20, 38, 1.4f);
      p.Line(28, 29, 28, 38, 1.4f);
      p.Use(ink);
      break;
    case InstrumentFamily::Strings:
      p.Ellipse(22, 20, 6, 6.5f, 0);
      p.Ellipse(22, 32, 8, 8, 0);
      p.Use(tile);
      p.Ellipse(17.5f, 26.5f, 1.5f, 3.5f, 0);
      p.Ellipse(26.5f, 26.5f, 1.5f, 3.5f, 0);
      p.Use(ink);
      p.Line(22, 14, 22, 6, 2.4f);
      // The bow comes last so that it crosses over the body and its tile-coloured notches.
      p.Line(10, 40, 38, 12, 1.8f);
      break;
    case InstrumentFamily::Ensemble:
      p.Circle(15, 20, 4.5f);
      p.Circle(33, 20, 4.5f);
      p.Rect(8, 27, 14, 10, 6);
      p.Rect(26, 27, 14, 10, 6);
      // The middle figure is painted twice: first 1.5 units larger all round in the tile colour,
      // then in ink. The rim left over separates it from the two figures behind (radius 6.5
      // against 5, body width 19 against 16).
      p.Use(tile);
      p.Circle(24, 17, 6.5f);
      p.Rect(14.5f, 24.5f, 19, 15, 8);
      p.Use(ink);
      p.Circle(24, 17, 5);
      p.Rect(16, 26, 16, 12, 7);
      break;
    case InstrumentFamily::Brass:
      p.Line(8, 24, 30, 24, 3);
      // The bell begins at x 29 while the tube runs to 30, so the two overlap without a gap.
      p.Polygon({{29, 22.5f}, {40, 15}, {40, 33}, {29, 25.5f}});
      p.Frame(12, 24, 14, 8, 3, 2);
      for (float x : {15.0f, 19.0f, 23.0f}) p.Rect(x - 1.2f, 17, 2.4f, 7, 1);
      break;
    case InstrumentFamily::Reed:
      p.Curve({22, 8}, {20, 28}, {21, 33}, 3.2f);
      p.Curve({21, 33}, {24, 42}, {31, 35}, 3.8f);
      p.Polygon({{29, 36}, {36, 27}, {38, 31}, {33, 38}});
      p.Line(22, 8, 27, 6, 2);
      p.Use(tile);
      for (float y : {15.0f, 20.0f, 25.0f}) p.Circle(21.2f, y, 0.9f);
      p.Use(ink);
      break;
    case InstrumentFamily::Pipe:
      p.Line(9, 33, 39, 15, 4);
      p.Use(tile);
      // The holes lie on the tube's centre line, which runs from (9, 33) by (30, -18); t 0.6 gives
      // (27, 22.2).
      for (float t : {0.45f, 0.6f, 0.75f}) p.Circle(9 + 30 * t, 33 - 18 * t, 1);
      p.Use(ink);
      p.Rect(12, 28, 5, 5, 2);
      break;
    case InstrumentFamily::SynthLead:
      p.Line(8, 30, 14, 30, 2.4f);
      p.Line(14, 30, 14, 18, 2.4f);
      p.Line(14, 18, 22, 18, 2.4f);
      p.Line(22, 18, 22, 30, 2.4f);
      p.Line(22, 30, 30, 30, 2.4f);
      p.Line(30, 30, 30, 18, 2.4f);
      p.Line(30, 18, 38, 18, 2.4f);
      break;
    case InstrumentFamily::SynthPad:
      // Each curve starts where the one before ended, so the three read as a single wave.
      p.Curve({8, 24}, {14, 12}, {20, 24}, 2.6f);
      p.Curve({20, 24}, {26, 36}, {32, 24}, 2.6f);
      p.Curve({32, 24}, {36, 16}, {40, 22}, 2.6f);
      // The second wave uses the same ink at 35 percent opacity and lies 6 units further along y,
      // as a fainter echo of the first.
      p.Use(Color(ink.r, ink.g, ink.b, 0.35f));
      p.Curve({8, 30}, {14, 18}, {20, 30}, 2);
      p.Curve({20, 30}, {26, 42}, {32, 30}, 2);
      p.Use(ink);
      break;
    case InstrumentFamily::SynthEffects:
      p.Polygon({{24, 9}, {27.5f, 24}, {24, 39}, {20.5f, 24}});
      p.Polygon({{9, 24}, {24, 20.5f}, {39, 24}, {24, 27.5f}});
      p.Circle(36, 12, 2.2f);
      p.Circle(13, 36, 1.8f);
      break;
    case InstrumentFamily::Ethnic:
      p.Line(24, 28, 24, 7, 3);
      for (float y : {10.0f, 14.0f}) p.Line(20, y, 28, y, 1.6f);
      p.Circle(24, 33, 8.5f);
      // A tile-coloured disc of radius 4.5 inside one of 8.5 leaves a ring 4 units wide, with an
      // ink dot in its middle.
      p.Use(tile);
      p.Circle(24, 33, 4.5f);
      p.Use(ink);
      p.Circle(24, 33, 2);
      break;
    case InstrumentFamily::Percussive:
      p.Rect(11, 24, 26, 12, 3);
      p.Ellipse(24, 24, 13, 4.5f, 0);
      p.Use(tile);
      p.Ellipse(24, 23.5f, 11, 3, 0);
      p.Use(ink);
      p.Line(16, 10, 22, 21, 2);
      p.Line(33, 10, 27, 21, 2);
      break;
    case InstrumentFamily::SoundEffects:
      p.Rect(10, 19, 7, 10, 1.5f);
      // The cone starts at x 15, inside the box that ends at 17, so no seam shows between them.
      p.Polygon({{15, 19}, {25, 11}, {25, 37}, {15, 29}});
      p.Curve({29, 18}, {33, 24}, {29, 30}, 2.2f);
      p.Curve({33, 13}, {40, 24}, {33, 35}, 2.2f);
      break;
    case InstrumentFamily::Brevanta:
      p.Ellipse(19, 33, 6.5f, 4.8f, -22);
      p.Line(24.6f, 32, 24.6f, 9, 2.4f);
      p.Curve({24.6f, 9}, {36, 14}, {33, 25}, 2.6f);
      p.Use(tile);
      p.Circle(17.5f, 33.5f, 1.1f);
      p.Circle(21, 32, 1.1f);
      p.Use(ink);
      break;
  }
}

}  // namespace

std::shared_ptr<engine::Sprite> InstrumentFamilyPictures::Draw(InstrumentFamily family, int size) {
  const Color hue = Hue(family);
  // The tile is the hue moved 84 percent towards white, and the ink is the hue darkened to 78
  // percent. For Piano, a red of 58 out of 255 becomes about 223 in the tile and 45 in the ink.
  const Color tile = Color::Lerp(hue, Color::white(), 0.84f);
  const Color ink(hue.r * 0.78f, hue.g * 0.78f, hue.b * 0.78f, 1);
  PictureCanvas canvas(size, size);
  const float scale = static_cast<float>(size) / 48.0f;
  // The tile must be painted before the symbol, which it would otherwise cover.
  canvas.RoundRect(0, 0, static_cast<float>(size), static_cast<float>(size), 11 * scale, tile);
  Pen pen(canvas, scale, ink);
  DrawSymbol(family, pen, ink, tile);
  return canvas.ToSprite();
}

}  // namespace melodeck
