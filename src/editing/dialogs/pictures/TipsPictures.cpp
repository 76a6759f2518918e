/*
 * Composes the quick-start illustrations from primitive shapes, with all positions fixed for a 464
 * by 168 picture. The public methods look up a sprite by page and pointer form and call
 * DrawWelcome or DrawEditor only when there is none yet. Both start from Ground, add the scene
 * from back to front with the small helpers, and put the hand on last so that nothing hides it.
 */
#include "editing/dialogs/pictures/TipsPictures.h"

#include <map>
#include <tuple>

#include "editing/dialogs/pictures/PictureCanvas.h"
#include "engine/render/Sprite.h"

namespace melodeck {

namespace {

using engine::Color;

const Color Paper = Color::white();
const Color Ink = Color::FromBytes(0x1F, 0x24, 0x30);
const Color Line = Color::FromBytes(0x9A, 0xA1, 0xAE);
const Color Primary = Color::FromBytes(0x3A, 0x6F, 0xF7);
const Color Soft = Color::FromBytes(0xE6, 0xEC, 0xFE);
const Color Back = Color::FromBytes(0xF4, 0xF5, 0xF8);
const Color Border = Color::FromBytes(0xE3, 0xE6, 0xEC);
const Color Selection = Color::FromBytes(0xFF, 0xD0, 0x40);
const Color Accents[] = {Color::FromBytes(0xD6, 0x45, 0x45), Color::FromBytes(0x2E, 0xAD, 0x6B), Color::FromBytes(0xE8, 0xA3, 0x3D),
                         Color::FromBytes(0x8E, 0x5B, 0xD9)};

// The picture's ground: the app background in a rounded frame.
PictureCanvas Ground() {
  PictureCanvas canvas(TipsPictures::Width, TipsPictures::Height);
  canvas.RoundRect(0, 0, TipsPictures::Width, TipsPictures::Height, 14, Back);
  return canvas;
}

// An arrow pointer with its tip at (x, y).
void Pointer(PictureCanvas& c, float x, float y) {
  // The white shapes are slightly larger than the dark ones painted next, so the pointer keeps a
  // light outline on any background.
  c.Polygon({{x - 1.8f, y - 3}, {x - 1.8f, y + 25}, {x + 20, y + 18}}, Paper);
  c.Line(x + 7.5f, y + 15, x + 12, y + 26, 8, Paper);
  c.Polygon({{x, y}, {x, y + 21}, {x + 16, y + 16}}, Ink);
  c.Line(x + 7.5f, y + 15, x + 11.5f, y + 24.5f, 4, Ink);
}

// A fingertip touching at (x, y), with its ripple.
void Finger(PictureCanvas& c, float x, float y) {
  c.Ring(x, y, 17, 2, Color(Primary.r, Primary.g, Primary.b, 0.35f));
  c.Circle(x, y, 11, Color(Primary.r, Primary.g, Primary.b, 0.25f));
  // The finger reaches from y - 4 down to y + 40, so with a low tip it runs past the picture's
  // bottom, where the canvas clips it.
  c.RoundRect(x - 7, y - 4, 14, 44, 7, Color::FromBytes(0xF2, 0xC9, 0xA8));
  c.RoundRect(x - 4.5f, y - 2, 9, 8, 4, Color::FromBytes(0xFB, 0xE9, 0xDB));
}

// The same spot serves both forms: it is the arrow's tip or the point of touch.
void Hand(PictureCanvas& c, float x, float y, bool touch) {
  if (touch) Finger(c, x, y);
  else Pointer(c, x, y);
}

// Five staff lines from x0 to x1, the top one at y, 10 apart.
void Staff(PictureCanvas& c, float x0, float x1, float y) {
  for (int i = 0; i < 5; ++i) c.Line(x0, y + i * 10.0f, x1, y + i * 10.0f, 1.4f, Line);
}

// A quarter note whose head sits at (x, y), stem up.
void Note(PictureCanvas& c, float x, float y, Color color) {
  // Turning by -20 degrees raises the head's right end, where the stem starts.
  c.Ellipse(x, y, 7, 5, -20, color);
  c.Line(x + 6, y - 1, x + 6, y - 34, 2, color);
}

// A sheet thumbnail with its paper's top left at (x, y). The border rectangle is 1 pixel larger on
// each side and painted first, so it remains as a frame.
void Tile(PictureCanvas& c, float x, float y, Color accent) {
  c.RoundRect(x - 1, y - 1, 98, 118, 12, Border);
  c.RoundRect(x, y, 96, 116, 11, Paper);
  c.RoundRect(x + 12, y + 14, 28, 10, 5, accent);
  for (int i = 0; i < 3; ++i) c.Line(x + 12, y + 44 + i * 8.0f, x + 84, y + 44 + i * 8.0f, 1.2f, Line);
  Note(c, x + 36, y + 84, Ink);
  Note(c, x + 60, y + 78, Ink);
}

std::shared_ptr<engine::Sprite> DrawWelcome(int page, bool touch) {
  PictureCanvas c = Ground();
  switch (page) {
    case 0:
      // Tiles start at x = 76, 186 and 296; each is 96 wide, so the papers stand 14 pixels apart.
      for (int i = 0; i < 3; ++i) Tile(c, 76 + i * 110.0f, 26, Accents[i]);
      Hand(c, 292, 108, touch);
      break;
    case 1:
      Tile(c, 100, 26, Accents[3]);
      // A primary rectangle under one 2 pixels smaller on each side forms a stronger frame than
      // Tile's, and the two crossing lines make a plus at (317, 85).
      c.RoundRect(268, 25, 98, 118, 12, Primary);
      c.RoundRect(270, 27, 94, 114, 11, Soft);
      c.Line(317, 62, 317, 108, 6, Primary);
      c.Line(294, 85, 340, 85, 6, Primary);
      Hand(c, 330, 102, touch);
      break;
    // Takes page 2 and also whatever number has no case, so an unexpected page still gives a
    // picture.
    default:
      for (float x : {96.0f, 300.0f}) {
        c.RoundRect(x - 1, 23, 70, 92, 8, Border);
        c.RoundRect(x, 24, 68, 90, 7, Paper);
        c.Polygon({{x + 48, 24}, {x + 68, 44}, {x + 48, 44}}, Border);
        for (int i = 0; i < 4; ++i) c.Line(x + 12, 58 + i * 10.0f, x + 56, 58 + i * 10.0f, 1.2f, Line);
      }
      // The shaft ends at x = 282, exactly on the arrowhead's base, whose tip is at 298.
      c.Line(180, 70, 282, 70, 5, Primary);
      c.Polygon({{282, 58}, {298, 70}, {282, 82}}, Primary);
      c.RoundRect(182, 118, 100, 28, 14, Soft);
      Note(c, 216, 140, Primary);
      Note(c, 246, 136, Primary);
      Hand(c, 332, 92, touch);
      break;
  }
  return c.ToSprite();
}

std::shared_ptr<engine::Sprite> DrawEditor(int page, bool touch) {
  PictureCanvas c = Ground();
  switch (page) {
    case 0: {
      Staff(c, 40, 424, 40);
      Note(c, 110, 70, Ink);
      Note(c, 160, 60, Ink);
      // The figure bar below with the note being dragged out of it.
      c.RoundRect(120, 116, 224, 40, 12, Paper);
      // The second note, at x = 198, is faded to mark where the dragged one came from; the curve
      // below leads from there up to the coloured note.
      for (int i = 0; i < 4; ++i) Note(c, 146 + i * 52.0f, 148, i == 1 ? Color(Ink.r, Ink.g, Ink.b, 0.25f) : Ink);
      c.Curve({204, 130}, {226, 92}, {262, 76}, 2, Color(Primary.r, Primary.g, Primary.b, 0.45f));
      // The staff lines lie at 40 to 80, so a head at 65 sits in the space between the lines at 60
      // and 70.
      Note(c, 268, 65, Primary);
      Hand(c, 272, 72, touch);
      break;
    }
    case 1: {
      Staff(c, 40, 424, 46);
      // The selection spans x from 186 to 296 and so holds the notes at 212 and 262 but not those
      // at 110 and 360. Painted before the notes, it tints the staff and leaves their ink alone.
      c.RoundRect(186, 30, 110, 72, 8, Color(Selection.r, Selection.g, Selection.b, 0.45f));
      Note(c, 110, 76, Ink);
      Note(c, 212, 71, Ink);
      Note(c, 262, 66, Ink);
      Note(c, 360, 81, Ink);
      // The commands that open on a held press or a right click.
      c.RoundRect(307, 92, 120, 62, 10, Border);
      c.RoundRect(308, 93, 118, 60, 9, Paper);
      // The lines end at 400, 386 and 372, like entries of different length, with the first one
      // highlighted.
      for (int i = 0; i < 3; ++i) c.Line(322, 108 + i * 15.0f, 400 - i * 14.0f, 108 + i * 15.0f, 3, i == 0 ? Primary : Line);
      Hand(c, 276, 78, touch);
      break;
    }
    default: {
      Staff(c, 40, 424, 36);
      // The remainder makes the heads climb and fall back: y is 66, 61, 56, 66, 61.
      for (int i = 0; i < 5; ++i) Note(c, 90 + i * 62.0f, 66 - (i % 3) * 5.0f, Ink);
      c.Line(210, 26, 210, 86, 3, Primary);
      c.Circle(178, 128, 20, Primary);
      c.Polygon({{171, 117}, {190, 128}, {171, 139}}, Paper);
      // Undo and redo: a curved arrow turning left, and its mirror.
      for (float direction : {-1.0f, 1.0f}) {
        // The sign mirrors every x offset around the button's centre. For -1 the centre is 240,
        // the curve runs from 247 to 235 and the arrow's tip is at 229, pointing left.
        const float x = direction < 0 ? 240.0f : 300.0f;
        c.Circle(x, 128, 20, Paper);
        c.Curve({x - 7 * direction, 136}, {x - 7 * direction, 119}, {x + 5 * direction, 120}, 3, Ink);
        c.Polygon({{x + 11 * direction, 120}, {x + 3 * direction, 113}, {x + 3 * direction, 127}}, Ink);
      }
      // Rests on the round button with the triangle, centred at (178, 128).
      Hand(c, 186, 134, touch);
      break;
    }
  }
  return c.ToSprite();
}

}  // namespace

std::shared_ptr<engine::Sprite> TipsPictures::Welcome(int page, bool touch) {
  static std::map<std::pair<int, bool>, std::shared_ptr<engine::Sprite>> made;
  // An empty entry is created on first use and filled through the reference. A page out of range
  // gets an entry of its own holding the last page's picture.
  auto& sprite = made[{page, touch}];
  if (!sprite) sprite = DrawWelcome(page, touch);
  return sprite;
}

std::shared_ptr<engine::Sprite> TipsPictures::Editor(int page, bool touch) {
  static std::map<std::pair<int, bool>, std::shared_ptr<engine::Sprite>> made;
  // This map is separate from Welcome's, so equal page numbers do not collide.
  auto& sprite = made[{page, touch}];
  if (!sprite) sprite = DrawEditor(page, touch);
  return sprite;
}

}  // namespace melodeck
