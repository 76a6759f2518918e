#include "sheet/SheetShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PaintedSprite.h"
#include "engine/render/ShapeSprites.h"
#include "sheet/SheetUnits.h"

namespace melodeck {

using engine::Color32;
using engine::PaintedSprite;
using engine::Sprite;
using engine::Vector2;

namespace {

// A box in staff spaces around the pivot (0, 0): x0..x1, y0..y1.
struct Box {
  float x0, y0, x1, y1;
  [[nodiscard]] Vector2 size() const { return {x1 - x0, y1 - y0}; }
  [[nodiscard]] Vector2 pivot() const { return {-x0 / (x1 - x0), -y0 / (y1 - y0)}; }
};

// A shape given in staff spaces around its pivot, made into a sprite of `unitsPerSpace` units a space.
std::shared_ptr<Sprite> Shape(const Box& box, float unitsPerSpace, float pixelsPerSpace, const std::string& name,
                              std::function<bool(float x, float y)> inside, bool uniform = true) {
  return PaintedSprite::Create(
      box.size() * unitsPerSpace, box.pivot(),
      [box, unitsPerSpace, inside = std::move(inside)](float x, float y) {
        return inside(x / unitsPerSpace + box.x0, y / unitsPerSpace + box.y0);
      },
      pixelsPerSpace / unitsPerSpace, uniform, name);
}

std::shared_ptr<Sprite> Picture(const Box& box, float unitsPerSpace, float pixelsPerSpace, const std::string& name,
                                std::function<Color32(float x, float y)> picture) {
  return PaintedSprite::CreatePicture(
      box.size() * unitsPerSpace, box.pivot(),
      [box, unitsPerSpace, picture = std::move(picture)](float x, float y) {
        return picture(x / unitsPerSpace + box.x0, y / unitsPerSpace + box.y0);
      },
      pixelsPerSpace / unitsPerSpace, true, name);
}

bool InEllipse(float x, float y, float a, float b, float degrees = 0) {
  float r = degrees * 0.017453292f, c = std::cos(r), s = std::sin(r);
  float u = x * c + y * s, v = -x * s + y * c;
  return (u * u) / (a * a) + (v * v) / (b * b) <= 1.0f;
}

// Distance from a point to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float t = std::clamp(Vector2::Dot(ap, ab) / std::max(ab.sqrMagnitude(), 1e-12f), 0.0f, 1.0f);
  return (p - (a + ab * t)).magnitude();
}

// Distance from a point to a quadratic curve a-c-b, by sampling.
float CurveDistance(Vector2 p, Vector2 a, Vector2 c, Vector2 b) {
  float best = 1e9f;
  Vector2 prev = a;
  for (int i = 1; i <= 24; ++i) {
    float t = static_cast<float>(i) / 24.0f;
    Vector2 q = a * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + b * (t * t);
    best = std::min(best, SegmentDistance(p, prev, q));
    prev = q;
  }
  return best;
}

constexpr float kHeadA = SheetUnits::kHeadHalfWidth / SheetUnits::kNoteSpace;  // in spaces
constexpr float kHeadB = SheetUnits::kHeadHalfHeight / SheetUnits::kNoteSpace;
// The rest pieces are drawn at the rest scale of 4 inside a note figure.
constexpr float kRestUnitsPerSpace = SheetUnits::kNoteSpace / 4.0f;
// The slant of a flagged rest's stem: the flags step 0.23 note units right per space up.
constexpr float kRestSlant = 0.23f / SheetUnits::kNoteSpace;
// Heads and their faces are drawn in the head object's units; animated faces sit on the head at
// their own scale.
constexpr float kHeadUnitsPerSpace = SheetUnits::kNoteSpace / SheetUnits::kHeadScale;
constexpr float kFaceUnitsPerSpace = kHeadUnitsPerSpace / SheetUnits::kFaceScale;

std::shared_ptr<Sprite> SolidSprite(Vector2 size, Vector2 pivot, Color32 colour) {
  auto texture = engine::Texture2D::Create(4, 4, colour);
  auto sprite = Sprite::Create(texture, pivot, 4.0f);
  sprite->set_unitSize(size);
  return sprite;
}

}  // namespace

std::shared_ptr<Sprite> SheetShapes::Block() {
  auto sprite = SolidSprite({1, 1}, {0.5f, 0.5f}, Color32::white());
  sprite->set_name("Block");
  return sprite;
}

std::shared_ptr<Sprite> SheetShapes::BeamEnd() {
  auto sprite = SolidSprite({1, 8}, {0.5f, 0.5f}, Color32::white());
  sprite->set_name("BeamEnd");
  return sprite;
}

std::shared_ptr<Sprite> SheetShapes::Stem() {
  // In tail units: x scale 4, y scale = length / 0.665, centred on half the length.
  const float left = SheetUnits::kStemInkLeft / SheetUnits::kStemXScale;
  const float width = SheetUnits::kStemThickness / SheetUnits::kStemXScale;
  const float visible = 0.665f;
  auto sprite = SolidSprite({width, visible}, {-left / width, 0.5f / visible}, Color32::white());
  sprite->set_name("Stem");
  return sprite;
}

std::shared_ptr<Sprite> SheetShapes::NoteheadBlack(float pixelsPerSpace) {
  Box box{-kHeadA, -kHeadB, kHeadA, kHeadB};
  return Shape(box, kHeadUnitsPerSpace, pixelsPerSpace, "NoteheadBlack",
               [](float x, float y) { return InEllipse(x, y, kHeadA, kHeadB); });
}

std::shared_ptr<Sprite> SheetShapes::NoteheadOpen(float pixelsPerSpace) {
  Box box{-kHeadA, -kHeadB, kHeadA, kHeadB};
  // The hole is symmetric, so the head mirrored for a stem down looks the same once tilted.
  return Shape(box, kHeadUnitsPerSpace, pixelsPerSpace, "NoteheadOpen", [](float x, float y) {
    return InEllipse(x, y, kHeadA, kHeadB) && !InEllipse(x, y, kHeadA * 0.8f, kHeadB * 0.45f);
  });
}

std::shared_ptr<Sprite> SheetShapes::NoteEyes(float pixelsPerSpace) {
  Box box{-kHeadA, -kHeadB, kHeadA, kHeadB};
  return Picture(box, kHeadUnitsPerSpace, pixelsPerSpace, "NoteEyes", [](float x, float y) {
    for (float side : {-1.0f, 1.0f}) {
      float ex = x - side * 0.2f, ey = y - 0.06f;
      if (InEllipse(ex - 0.03f, ey - 0.07f, 0.035f, 0.04f)) return Color32::white();
      if (InEllipse(ex, ey, 0.085f, 0.14f)) return Color32(30, 30, 34, 255);
    }
    return Color32::clear();
  });
}

std::shared_ptr<Sprite> SheetShapes::RestQuaverTop(float pixelsPerSpace) {
  // One flag: a blob, its hook up to the stem, and a space of the slanted stem below the hook.
  const Vector2 top{0.33f, 0.30f};
  const Vector2 foot{top.x - kRestSlant * 1.06f, top.y - 1.06f};
  Box box{-0.45f, -0.82f, 0.44f, 0.42f};
  return Shape(box, kRestUnitsPerSpace, pixelsPerSpace, "RestQuaverTop", [=](float x, float y) {
    Vector2 p{x, y};
    if (InEllipse(x + 0.26f, y - 0.2f, 0.165f, 0.155f)) return true;
    if (CurveDistance(p, {-0.2f, 0.08f}, {0.06f, -0.03f}, top) <= 0.055f) return true;
    return SegmentDistance(p, top, foot) <= 0.06f;
  });
}

std::shared_ptr<Sprite> SheetShapes::RestQuaverBottom(float pixelsPerSpace) {
  // The foot of the stem, below the lowest flag (placed 1.008 note units below the rest's origin).
  const float flagTop = 0.19f / SheetUnits::kNoteSpace + 0.30f;
  const float dropToBody = 1.008f / SheetUnits::kNoteSpace;
  const Vector2 top{0.33f - kRestSlant * (flagTop + 0.55f), -0.55f + dropToBody};
  const Vector2 foot{0.33f - kRestSlant * (flagTop + 1.0f), -1.0f + dropToBody};
  Box box{-0.1f, -0.46f, 0.3f, 0.18f};
  return Shape(box, kRestUnitsPerSpace, pixelsPerSpace, "RestQuaverBottom",
               [=](float x, float y) { return SegmentDistance({x, y}, top, foot) <= 0.06f; });
}

std::shared_ptr<Sprite> SheetShapes::Arc(float pixelsPerSpace, float midThickness, float depth) {
  // x runs along the unit length; y in spaces at the y scale of 8 note units. Painted in the
  // notes' ink: pieces are tinted white, or by the pitch colour of a tie.
  const float unitsPerSpace = SheetUnits::kNoteSpace / SheetUnits::kArcYScale;
  const float endThickness = 0.07f;
  const float y0 = -(depth + midThickness * 0.5f + 0.03f), y1 = endThickness * 0.5f + 0.03f;
  const float height = (y1 - y0) * unitsPerSpace;
  const Color32 ink(68, 68, 69, 255);
  return PaintedSprite::CreatePicture(
      {1.0f, height}, {0.0f, -y0 / (y1 - y0)},
      [=](float x, float y) {
        float ys = y / unitsPerSpace + y0;
        // Flatter in the middle than a parabola, as engraved arcs are.
        float t = 2.0f * x - 1.0f, k = 1.0f - t * t;
        float centre = -depth * (0.5f * k + 0.5f * (1.0f - t * t * t * t));
        float half = 0.5f * (endThickness + (midThickness - endThickness) * std::sqrt(std::max(k, 0.0f)));
        return std::fabs(ys - centre) <= half ? ink : Color32::clear();
      },
      pixelsPerSpace / unitsPerSpace, false, "Arc");
}

std::shared_ptr<Sprite> SheetShapes::ArcOutline(float pixelsPerSpace) {
  const float unitsPerSpace = SheetUnits::kNoteSpace / SheetUnits::kArcYScale;
  const float depth = 0.45f, y0 = -0.95f, y1 = 0.25f;
  return PaintedSprite::Create(
      {1.0f, (y1 - y0) * unitsPerSpace}, {0.0f, -y0 / (y1 - y0)},
      [=](float x, float y) {
        float ys = y / unitsPerSpace + y0;
        float k = 4.0f * x * (1.0f - x);
        float centre = -depth * k;
        float d = std::fabs(ys - centre);
        return d <= 0.32f && d >= 0.22f;
      },
      pixelsPerSpace / unitsPerSpace, false, "ArcOutline");
}

std::shared_ptr<Sprite> SheetShapes::PlayingCursor(float pixelsPerSpace) {
  Box box{-0.03f, -0.5f, 0.03f, 0.5f};
  return Shape(box, 1.0f, pixelsPerSpace * 8, "PlayingCursor", [](float x, float y) {
    float r = 0.03f;
    float cy = std::clamp(y, -0.5f + r, 0.5f - r);
    return x * x + (y - cy) * (y - cy) <= r * r;
  }, false);
}

std::shared_ptr<Sprite> SheetShapes::PlayingSectionMarker(float pixelsPerSpace, bool isStart) {
  const float d = isStart ? 1.0f : -1.0f;
  Box box{isStart ? -0.02f : -0.26f, -0.5f, isStart ? 0.26f : 0.02f, 0.5f};
  return Shape(box, 1.0f, pixelsPerSpace * 8, isStart ? "PlayingSectionStart" : "PlayingSectionEnd",
               [d](float x, float y) {
                 if (std::fabs(x) <= 0.02f) return true;
                 // A pennant at the top pointing into the range.
                 float u = x * d;
                 return y >= 0.26f && y <= 0.5f && u >= 0 && u <= 0.24f * (1.0f - std::fabs(y - 0.38f) / 0.12f);
               }, false);
}

std::shared_ptr<Sprite> SheetShapes::KeyboardCursor(float pixelsPerSpace) {
  Box box{-0.09f, -0.5f, 0.09f, 0.5f};
  return Shape(box, 1.0f, pixelsPerSpace * 8, "KeyboardCursor", [](float x, float y) {
    if (std::fabs(x) <= 0.025f) return true;
    return std::fabs(y) >= 0.46f && std::fabs(x) <= 0.09f;
  }, false);
}

std::shared_ptr<Sprite> SheetShapes::Invisible() {
  auto sprite = SolidSprite({1, 1}, {0.5f, 0.5f}, Color32::clear());
  sprite->set_name("Invisible");
  return sprite;
}

// Panels are painted once and shared: every measure and highlight from the pools uses them. Their
// corners are painted at four pixels a unit so that they stay smooth on magnified sheets.
std::shared_ptr<Sprite> SheetShapes::Outline(bool rounded) {
  static const std::shared_ptr<Sprite> round = [] {
    auto sprite = engine::ShapeSprites::RoundedPanel(40, 12, Color32::clear(), Color32::white(), 4.0f);
    sprite->set_name("RoundOutline");
    return sprite;
  }();
  static const std::shared_ptr<Sprite> straight = [] {
    // The corner radius must exceed the border, or the sliced centre is filled too.
    auto sprite = engine::ShapeSprites::RoundedPanel(16, 12, Color32::clear(), Color32::white(), 4.0f);
    sprite->set_name("StraightOutline");
    return sprite;
  }();
  return rounded ? round : straight;
}

std::shared_ptr<Sprite> SheetShapes::RoundedFill() {
  static const std::shared_ptr<Sprite> fill = [] {
    auto sprite = engine::ShapeSprites::RoundedPanel(32, 0, Color32::white(), Color32::white(), 4.0f);
    sprite->set_name("RoundedFill");
    return sprite;
  }();
  return fill;
}

std::shared_ptr<Sprite> SheetShapes::FaceEye(float pixelsPerSpace, float dx, float dy, bool closed) {
  // Dark, so the note colour the face is tinted with leaves the eyes dark.
  Box box{-0.17f, -0.2f, 0.17f, 0.2f};
  const Color32 ink(30, 30, 34, 255);
  return Picture(box, kFaceUnitsPerSpace, pixelsPerSpace, closed ? "FaceEyeClosed" : "FaceEye", [=](float x, float y) {
    bool inside = closed ? std::fabs(y + 0.04f - 0.9f * x * x) <= 0.03f && std::fabs(x) <= 0.1f
                         : InEllipse(x - dx * 0.05f, y - dy * 0.05f, 0.085f, 0.14f);
    return inside ? ink : Color32::clear();
  });
}

std::shared_ptr<Sprite> SheetShapes::FaceBody(float pixelsPerSpace) {
  Box box{-kHeadA, -kHeadB, kHeadA, kHeadB};
  return Shape(box, kFaceUnitsPerSpace, pixelsPerSpace, "FaceBody",
               [](float x, float y) { return InEllipse(x, y, kHeadA, kHeadB); });
}

}  // namespace melodeck
