/*
 * Builds the template objects from which the sheet's elements are made. Register ties a resource
 * path to a builder, and each builder makes a GameObject under the given parent, adds its
 * components, colliders and child renderers, and stores the references those components need.
 * Renderers whose picture depends on the skin start without a sprite, while plain lines and
 * highlights get theirs from SheetShapes at once. Sizes come from SheetUnits and the layering from
 * SheetSortingOrder, so pictures, colliders and drawing order stay in step. Register has to run
 * before a template is asked for by its path.
 */
#include "sheet/SheetTemplates.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"
#include "sheet/BeamObject.h"
#include "sheet/BpmObject.h"
#include "sheet/BracketObject.h"
#include "sheet/ClefObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/GeneralHighlightObject.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/MusicNumberText.h"
#include "sheet/NoteObject.h"
#include "sheet/NoteObjectAnimatedBody.h"
#include "sheet/NoteComponentsEnabler.h"
#include "sheet/PartObject.h"
#include "sheet/RepeatEndingObject.h"
#include "sheet/RepeatSignObject.h"
#include "sheet/ScoreConsts.h"
#include "sheet/ScoreInformationObject.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/SheetShapes.h"
#include "sheet/SheetSkinner.h"
#include "sheet/SheetSortingOrder.h"
#include "sheet/SheetUnits.h"
#include "sheet/SoftHighlightObject.h"
#include "sheet/StaffObject.h"
#include "sheet/TimeSignatureObject.h"
#include "sheet/TupletObject.h"

namespace melodeck {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;

namespace {

// The starting colour of most figures and lines, the same one SheetSkinner gives to notes without
// pitch colours.
const engine::Color kInk = SheetSkinner::RhythmicNoteColor;
// The look's primary colour (#3A6FF7), see-through so the notes read on it.
constexpr engine::Color kSelectedNotesColor = engine::Color::FromBytes(0x3A, 0x6F, 0xF7, 0x6B);

// Made on first use and then shared, so bars, brackets, ledger lines and the paper use one sprite
// object and differ only by scale and colour.
const std::shared_ptr<engine::Sprite>& BlockSprite() {
  static const auto block = SheetShapes::Block();
  return block;
}

GameObject* Make(const char* name, Transform* parent) { return GameObject::Create(name, parent); }

// A null sprite leaves the renderer empty, with colour and order already set, so a skin has only
// the picture to put on.
SpriteRenderer* AddRenderer(GameObject* go, std::shared_ptr<engine::Sprite> sprite, engine::Color colour, int order) {
  auto* r = go->AddComponent<SpriteRenderer>();
  if (sprite) r->set_sprite(std::move(sprite));
  r->set_color(colour);
  r->set_sortingOrder(order);
  return r;
}

// Position and scale are local to the parent, so they multiply with whatever scale the parent
// carries.
SpriteRenderer* ChildRenderer(const char* name, GameObject* parent, std::shared_ptr<engine::Sprite> sprite,
                              engine::Color colour, int order, Vector3 position = {}, Vector3 scale = Vector3::one()) {
  GameObject* go = Make(name, &parent->transform());
  go->transform().set_localPosition(position);
  go->transform().set_localScale(scale);
  return AddRenderer(go, std::move(sprite), colour, order);
}

// Size and offset are in the object's own units; an object that is scaled scales its box too.
engine::BoxCollider2D* AddBox(GameObject* go, engine::Vector2 size, engine::Vector2 offset = {}) {
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(size);
  box->set_offset(offset);
  return box;
}

// Text is drawn at the Texts order, above the notes and faces. The pivot is the point of the text
// box that sits on the object's position, and is separate from the alignment of the text inside
// the box.
engine::TextRenderer* AddText(GameObject* go, float fontSize, engine::Color colour, engine::Vector2 pivot,
                              engine::HorizontalAlignment h, engine::VerticalAlignment v, bool wrap) {
  auto* text = go->AddComponent<engine::TextRenderer>();
  text->Configure([&](engine::TextSettings& s) {
    s.fontSize = fontSize;
    s.color = colour;
    s.horizontal = h;
    s.vertical = v;
    s.wrapping = wrap ? engine::TextWrapping::Wrap : engine::TextWrapping::NoWrap;
    s.richText = false;
  });
  text->set_pivot(pivot);
  text->set_sortingOrder(SheetSortingOrder::Texts);
  return text;
}

// The empty child keeps the background pieces of the staff together under one transform, which
// StaffObject receives directly.
GameObject* BuildStaff(Transform* parent) {
  GameObject* go = Make("Staff", parent);
  auto* staff = go->AddComponent<StaffObject>();
  staff->StaffBackgroundsParent = &Make("Staff Backgrounds", &go->transform())->transform();
  return go;
}

// White is a neutral tint, so a picture put on later shows its own colours.
GameObject* BuildStaffTexture(Transform* parent) {
  GameObject* go = Make("Staff Texture", parent);
  AddRenderer(go, nullptr, engine::Color::white(), SheetSortingOrder::StaffLines);
  return go;
}

// A bare component holder: the bars, highlight and other parts of a measure are templates of their
// own.
GameObject* BuildMeasure(Transform* parent) {
  GameObject* go = Make("Measure", parent);
  go->AddComponent<MeasureObject>();
  return go;
}

// Uses the lowest sorting order and is also moved to z 2, so the paper is kept apart from the
// figures in depth as well as in order.
GameObject* BuildSheetBackground(Transform* parent) {
  GameObject* go = Make("Sheet Background", parent);
  go->transform().set_localPosition({0, 0, 2});
  AddRenderer(go, BlockSprite(), engine::Color::white(), SheetSortingOrder::Background);
  return go;
}

// Pivot and alignment are both bottom left, so the object's position is the corner from which the
// text grows right and up.
GameObject* BuildText(Transform* parent) {
  GameObject* go = Make("Text", parent);
  AddText(go, 70, ScoreConsts::TEXT_BLACK_COLOR, {0, 0}, engine::HorizontalAlignment::Left, engine::VerticalAlignment::Bottom,
          false);
  return go;
}

// The three lines are the same unit block, all at position zero and scale one here; BracketObject
// holds them so that it can lay them out.
GameObject* BuildBracket(Transform* parent) {
  GameObject* go = Make("Bracket", parent);
  auto* bracket = go->AddComponent<BracketObject>();
  bracket->leftLine = ChildRenderer("Left", go, BlockSprite(), kInk, SheetSortingOrder::Figures);
  bracket->mainLine = ChildRenderer("Main", go, BlockSprite(), kInk, SheetSortingOrder::Figures);
  bracket->rightLine = ChildRenderer("Right", go, BlockSprite(), kInk, SheetSortingOrder::Figures);
  return go;
}

// The label sits on a child, so it can be moved without moving the collider. Its pivot is the
// middle of the left edge while the text is aligned right, so the text ends at the far side of its
// box.
GameObject* BuildPartObject(Transform* parent) {
  GameObject* go = Make("Part Object", parent);
  auto* part = go->AddComponent<PartObject>();
  part->boxCollider = AddBox(go, {100, 70});
  part->partNameLabel = AddText(Make("Label", &go->transform()), 80, ScoreConsts::TEXT_BLACK_COLOR, {0, 0.5f},
                                engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle, true);
  return go;
}

// The scale belongs to the Body child and not to the note, so the note's collider and tail are not
// scaled with the head.
void AddHead(GameObject* go) {
  const float s = SheetUnits::kHeadScale;
  SpriteRenderer* body = ChildRenderer("Body", go, nullptr, kInk, SheetSortingOrder::Figures, {}, {s, s, 1});
  body->gameObject().AddComponent<NoteComponentsEnabler>();
}

// Nothing here hands the children to NoteObject, unlike the builders that fill component fields,
// so the child names are what tells the pieces apart and should not be changed lightly.
GameObject* BuildNote(Transform* parent) {
  GameObject* go = Make("Note Object", parent);
  go->AddComponent<NoteObject>();
  AddBox(go, {NoteObject::DefaultColliderSize, NoteObject::DefaultColliderSize});
  AddHead(go);
  const float s = SheetUnits::kHeadScale;
  // Same position and scale as the head, one order above it. The eyes start hidden and have to be
  // enabled by whoever wants a face.
  SpriteRenderer* eyes = ChildRenderer("Eyes", go, nullptr, engine::Color::white(), SheetSortingOrder::NoteEyes, {}, {s, s, 1});
  eyes->set_enabled(false);
  // Stem and flag share a position, but only the stem gets the tail scale; stretching the stem
  // therefore leaves the flag's shape alone.
  ChildRenderer("Tail", go, nullptr, kInk, SheetSortingOrder::Figures, NoteObject::defaultTailPosition, NoteObject::defaultTailScale);
  ChildRenderer("TailTop", go, nullptr, kInk, SheetSortingOrder::Figures, NoteObject::defaultTailPosition);
  return go;
}

// Uses NoteObject like a note does, but with no eyes, stem or flag, and the body stays at scale
// one. The flags of short rests come from the Rest Quaver Top template.
GameObject* BuildRest(Transform* parent) {
  GameObject* go = Make("Rest Object", parent);
  go->AddComponent<NoteObject>();
  AddBox(go, {NoteObject::DefaultColliderSize, NoteObject::DefaultColliderSize});
  SpriteRenderer* body = ChildRenderer("Body", go, nullptr, kInk, SheetSortingOrder::Figures);
  body->gameObject().AddComponent<NoteComponentsEnabler>();
  return go;
}

// One object stands for one flag, so a rest gets as many of these as it needs and
// SheetSkinner::LoadQuaverTops fills them together.
GameObject* BuildRestQuaverTop(Transform* parent) {
  GameObject* go = Make("Rest Quaver Top", parent);
  AddRenderer(go, nullptr, kInk, SheetSortingOrder::Figures);
  return go;
}

// Has no renderer of its own: it is the frame and hit area for a chord, whose heads are separate
// objects.
GameObject* BuildChord(Transform* parent) {
  GameObject* go = Make("Note Object (Chord)", parent);
  go->AddComponent<NoteObject>();
  AddBox(go, {NoteObject::DefaultColliderSize, NoteObject::DefaultColliderSize});
  return go;
}

// Drawn above the staff lines (-100) and below the bars (-20), so it tints the paper without
// covering what is written on it. It starts disabled, with a collider of one unit.
GameObject* BuildMeasureHighlight(Transform* parent) {
  GameObject* go = Make("Measure Highlight", parent);
  // Pointer hits on a measure highlight yield to whatever lies over it.
  go->set_tag("Measure Highlight");
  SpriteRenderer* r = AddRenderer(go, SheetShapes::RoundedFill(), ScoreConsts::SELECTION_COLOR.WithAlpha(0.35f),
                                  SheetSortingOrder::MeasureHighlight);
  // Slicing keeps the rounded corners at their size when the rectangle is stretched to a measure.
  r->set_drawMode(engine::SpriteDrawMode::Sliced);
  r->set_enabled(false);
  AddBox(go, {1, 1});
  return go;
}

// The box is far smaller than a sheet unit of staff height because it is measured before the
// object's own scale is applied; the clef pictures are likewise sized for the clef's scale.
GameObject* BuildClef(Transform* parent) {
  GameObject* go = Make("Clef", parent);
  auto* clef = go->AddComponent<ClefObject>();
  clef->Clef = AddRenderer(go, nullptr, kInk, SheetSortingOrder::Figures);
  clef->collider = AddBox(go, {0.5f, 1.1f});
  return go;
}

// No collider and no component beyond the renderer, so this sign is purely a picture.
GameObject* BuildOctaveChange(Transform* parent) {
  GameObject* go = Make("Octave Change", parent);
  AddRenderer(go, nullptr, kInk, SheetSortingOrder::Figures);
  return go;
}

// Anchored at the middle of its left edge and never wrapped, so a longer text grows to the right
// on one line. The box starts at 100 by 100 and does not follow the text by itself.
GameObject* BuildBpm(Transform* parent) {
  GameObject* go = Make("Bpm", parent);
  auto* bpm = go->AddComponent<BpmObject>();
  bpm->text = AddText(go, 80, ScoreConsts::TEXT_BLACK_COLOR, {0, 0.5f}, engine::HorizontalAlignment::Left,
                      engine::VerticalAlignment::Middle, false);
  bpm->boxCollider = AddBox(go, {100, 100});
  return go;
}

// Both numbers are MusicNumberText children and neither has a position yet; TimeSignatureObject
// holds them as upper and lower.
GameObject* BuildTimeSignature(Transform* parent) {
  GameObject* go = Make("Time Signature", parent);
  auto* ts = go->AddComponent<TimeSignatureObject>();
  ts->boxCollider = AddBox(go, {60, 100});
  // The first letter of the name decides the field below, so the names cannot be changed freely:
  // any name not starting with U becomes the lower number.
  for (const char* name : {"Upper", "Lower"}) {
    auto* number = Make(name, &go->transform())->AddComponent<MusicNumberText>();
    // Two staff spaces per digit once scaled by the time signature's text scale of 0.5.
    number->unitsPerSpace = SheetUnits::kSpace / 0.5f;
    number->color = kInk;
    (name[0] == 'U' ? ts->upper : ts->lower) = number;
  }
  return go;
}

// The accidentals are not made here; they come from three templates of their own, since their
// number depends on the key.
GameObject* BuildKeySignature(Transform* parent) {
  GameObject* go = Make("Key Signature", parent);
  go->AddComponent<KeySignatureObject>()->boxCollider = AddBox(go, {1, 1});
  return go;
}

// One builder for sharp, flat and natural; the type tells KeySignatureDecorator which sign it is.
// There is no collider, as the key signature has one box for the whole group.
GameObject* BuildKeySignatureAccidental(Transform* parent, const char* name, DecoratorType type) {
  GameObject* go = Make(name, parent);
  go->AddComponent<KeySignatureDecorator>()->Type = type;
  AddRenderer(go, nullptr, kInk, SheetSortingOrder::Figures);
  return go;
}

// The offset raises the hit box 125 units above the object's origin, so the object can sit on the
// staff while the pointer meets the bracket over it.
GameObject* BuildRepeatEnding(Transform* parent) {
  GameObject* go = Make("Repeat Ending", parent);
  go->AddComponent<RepeatEndingObject>()->BoxCollider = AddBox(go, {70, 70}, {0, 125});
  return go;
}

// The bars get the unit block at once, while the dots wait for a skin's picture. The component
// receives transforms, not renderers, since it is there to place and scale the pieces.
GameObject* BuildRepeatSign(Transform* parent) {
  GameObject* go = Make("Repeat Sign", parent);
  auto* sign = go->AddComponent<RepeatSignObject>();
  sign->collider = AddBox(go, {1, 1});
  sign->UpperDot = &ChildRenderer("UpperDot", go, nullptr, kInk, SheetSortingOrder::Bars)->transform();
  sign->LowerDot = &ChildRenderer("LowerDot", go, nullptr, kInk, SheetSortingOrder::Bars)->transform();
  sign->ThinVerticalBar = &ChildRenderer("ThinVerticalBar", go, BlockSprite(), kInk, SheetSortingOrder::Bars)->transform();
  sign->ThickVerticalBar = &ChildRenderer("ThickVerticalBar", go, BlockSprite(), kInk, SheetSortingOrder::Bars)->transform();
  return go;
}

// The two bars of a repeat sign without its dots, and without a collider, so it cannot be hit by
// the pointer.
GameObject* BuildScoreEndSign(Transform* parent) {
  GameObject* go = Make("Score End Sign", parent);
  auto* sign = go->AddComponent<ScoreEndSignObject>();
  sign->ThinVerticalBar = &ChildRenderer("ThinVerticalBar", go, BlockSprite(), kInk, SheetSortingOrder::Bars)->transform();
  sign->ThickVerticalBar = &ChildRenderer("ThickVerticalBar", go, BlockSprite(), kInk, SheetSortingOrder::Bars)->transform();
  return go;
}

// A unit block at scale one; its width and height are given by scaling the object.
GameObject* BuildMeasureBar(Transform* parent) {
  GameObject* go = Make("Measure Bar", parent);
  AddRenderer(go, BlockSprite(), kInk, SheetSortingOrder::Bars);
  return go;
}

// The digit is scaled on its child, leaving the collider at one unit. A digit glyph has one unit
// per 1.184 staff spaces, so one of that height shows 1.3 units high.
GameObject* BuildTuplet(Transform* parent) {
  GameObject* go = Make("Tuplet", parent);
  auto* tuplet = go->AddComponent<TupletObject>();
  tuplet->boxCollider = AddBox(go, {1, 1});
  tuplet->Number = &ChildRenderer("Number", go, nullptr, kInk, SheetSortingOrder::Figures, {}, {1.3f, 1.3f, 1})->transform();
  return go;
}

// The child names are BeamObject's own constants, so both sides keep using the same ones.
GameObject* BuildBeam(Transform* parent) {
  GameObject* go = Make("Beam", parent);
  auto* beam = go->AddComponent<BeamObject>();
  beam->BoxCollider = AddBox(go, {1, 1});
  // The body's y scale is the beam's thickness, which holds because the sprite set's block is one
  // unit high; x stays 1 until the beam's length is known. The ends start at scale one.
  beam->BodyTransform =
      &ChildRenderer(BeamObject::kBodyName, go, nullptr, kInk, SheetSortingOrder::Figures, {}, {1, SheetUnits::kBeamThickness, 1})->transform();
  beam->LeftTransform = &ChildRenderer(BeamObject::kLeftName, go, nullptr, kInk, SheetSortingOrder::Figures)->transform();
  beam->RightTransform = &ChildRenderer(BeamObject::kRightName, go, nullptr, kInk, SheetSortingOrder::Figures)->transform();
  return go;
}

// The scale is on the object itself, turning the unit block into a line of ledger length and
// thickness. Its order lies between bars and figures, so a note head covers it.
GameObject* BuildLineBehind(Transform* parent) {
  GameObject* go = Make("Line Behind", parent);
  go->transform().set_localScale({SheetUnits::kLedgerLineLength, SheetUnits::kLedgerLineThickness, 1});
  AddRenderer(go, BlockSprite(), engine::Color::white(), SheetSortingOrder::LedgerLines);
  return go;
}

// Position and box come from Register, which works them out from the head's width. The box has no
// offset, so it is centred on the object just as the sign's centred pivot centres the picture.
GameObject* BuildAccidental(Transform* parent, const char* name, DecoratorType type, Vector3 position, engine::Vector2 box) {
  GameObject* go = Make(name, parent);
  auto* decorator = go->AddComponent<DecoratorObject>();
  decorator->Type = type;
  decorator->spriteRenderer = AddRenderer(go, nullptr, kInk, SheetSortingOrder::Figures);
  go->transform().set_localPosition(position);
  AddBox(go, box);
  return go;
}

// The scale applies to the collider as well as to the picture. A dot glyph 0.4 spaces wide is
// kDotWidth units wide, so a radius of kDotWidth makes the hit area twice as wide as the dot,
// easing the aim at a small target.
GameObject* BuildDot(Transform* parent) {
  GameObject* go = Make("Dot", parent);
  auto* decorator = go->AddComponent<DecoratorObject>();
  decorator->Type = DecoratorType::Dot;
  decorator->spriteRenderer = AddRenderer(go, nullptr, kInk, SheetSortingOrder::Figures);
  const float s = SheetUnits::kNoteDotScale;
  go->transform().set_localScale({s, s, 1});
  go->AddComponent<engine::CircleCollider2D>()->set_radius(SheetUnits::kDotWidth);
  return go;
}

// Ties and slurs differ here only in name and type and share one hit area, which is wider than the
// drawn line.
GameObject* BuildArc(Transform* parent, const char* name, DecoratorType type) {
  GameObject* go = Make(name, parent);
  auto* decorator = go->AddComponent<DecoratorObject>();
  decorator->Type = type;
  decorator->spriteRenderer = AddRenderer(go, nullptr, engine::Color::white(), SheetSortingOrder::Figures);
  // The band under the arc, in the piece's units (one unit long, a space is 1/8 of a note unit).
  const float space = SheetUnits::kNoteSpace / SheetUnits::kArcYScale;
  // The upper edge runs left to right at a quarter space above the ends, and the lower edge runs
  // back right to left, so the 18 points form an outline that does not cross itself.
  std::vector<engine::Vector2> band;
  for (int i = 0; i <= 8; ++i) band.push_back({static_cast<float>(i) / 8, 0.25f * space});
  for (int i = 8; i >= 0; --i) {
    const float x = static_cast<float>(i) / 8, t = 2 * x - 1;
    // t goes from -1 to 1 along the piece, giving a parabola. At either end 1 - t * t is 0 and the
    // edge lies 0.5 space down; in the middle it is 1 and the edge lies a full space down.
    band.push_back({x, -(0.5f * space + 0.5f * space * (1 - t * t))});
  }
  go->AddComponent<engine::PolygonCollider2D>()->set_points(std::move(band));
  return go;
}

// A face that can replace the static eyes. Its body and eyes are drawn at orders 2 and 3, above
// the note head and the plain eyes.
GameObject* BuildAnimatedBody(Transform* parent) {
  GameObject* go = Make("Animated Note Body", parent);
  const float s = NoteObjectAnimatedBody::animationScale;
  go->transform().set_localScale({s, s, 1});
  auto* face = go->AddComponent<NoteObjectAnimatedBody>();
  face->eyeBody = ChildRenderer("Body", go, SheetShapes::FaceBody(32), engine::Color::white(), SheetSortingOrder::FaceBody);
  // Divided by both scales so that they cancel again: under a head scaled by kHeadScale, an offset
  // of 0.2 * space shows as 0.2 of kNoteSpace.
  const float space = SheetUnits::kNoteSpace / SheetUnits::kHeadScale / s;
  const auto eye = SheetShapes::FaceEye(32, 0, 0, false);
  // Pointers to the fields, so one loop can fill the eight eye members in order.
  SpriteRenderer** right[] = {&face->addictiveRightEye1, &face->addictiveRightEye2, &face->addictiveRightEye3,
                              &face->addictiveRightEye4};
  SpriteRenderer** left[] = {&face->addictiveLeftEye1, &face->addictiveLeftEye2, &face->addictiveLeftEye3,
                             &face->addictiveLeftEye4};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    // The first piece on each side shows the open eye looking straight ahead; the other three hold
    // a transparent picture, ready to be given another. Left and right mirror each other in x.
    auto piece = i == 0 ? eye : SheetShapes::Invisible();
    *right[i] = ChildRenderer(("RightEye" + n).c_str(), go, piece, engine::Color::white(), SheetSortingOrder::FaceEyes,
                              {0.2f * space, 0.06f * space, 0});
    *left[i] = ChildRenderer(("LeftEye" + n).c_str(), go, piece, engine::Color::white(), SheetSortingOrder::FaceEyes,
                             {-0.2f * space, 0.06f * space, 0});
  }
  auto* animator = go->AddComponent<engine::Animator>();
  // The controller is set before the animator is handed to the face, so the face receives one that
  // is ready to use.
  animator->set_runtimeAnimatorController(NoteObjectAnimatedBody::Controller());
  face->animator = animator;
  return go;
}

GameObject* BuildSoftHighlight(Transform* parent) {
  GameObject* go = Make("Soft Highlight", parent);
  auto* outline = go->AddComponent<SoftHighlightObject>();
  outline->RoundOutline = SheetShapes::Outline(true);
  outline->StraightOutline = SheetShapes::Outline(false);
  outline->Tie = SheetShapes::ArcOutline(28);
  outline->measureSoftHighlightColor = engine::Color::FromBytes(0x3A, 0x6F, 0xF7).WithAlpha(0.45f);
  outline->noteSoftHighlightColor = engine::Color::FromBytes(0x3A, 0x6F, 0xF7).WithAlpha(0.85f);
  outline->SpriteRenderer = AddRenderer(go, outline->RoundOutline, outline->noteSoftHighlightColor, SheetSortingOrder::Figures);
  // Needed for the rounded and straight outlines; the tie outline is made to be shown unsliced.
  outline->SpriteRenderer->set_drawMode(engine::SpriteDrawMode::Sliced);
  outline->SpriteRenderer->set_enabled(false);
  return go;
}

// Four empty renderers that can copy the pieces of a selected note or decorator.
GameObject* BuildGeneralHighlight(Transform* parent) {
  GameObject* go = Make("General Highlight", parent);
  auto* highlight = go->AddComponent<GeneralHighlightObject>();
  const float s = SheetUnits::kHeadScale;
  // Copies in the selection colour: a head over the chord member, a decorator's halo behind it.
  const engine::Color colour = ScoreConsts::SELECTION_COLOR;
  // Same scale as the real head in AddHead, and one order above it, so the copy covers the head
  // exactly.
  highlight->BodyTransform = &ChildRenderer("Body", go, nullptr, colour, SheetSortingOrder::NoteEyes, {}, {s, s, 1})->transform();
  highlight->TailTransform = &ChildRenderer("Tail", go, nullptr, colour, SheetSortingOrder::NoteEyes)->transform();
  highlight->TailTopTransform = &ChildRenderer("TailTop", go, nullptr, colour, SheetSortingOrder::NoteEyes)->transform();
  // One order below the figures, so the decorator is drawn on top and the copy shows around its
  // edge.
  highlight->DecoratorTransform =
      &ChildRenderer("Decorator", go, nullptr, colour, SheetSortingOrder::Figures - 1)->transform();
  return go;
}

// Has no collider, so it does not catch the pointer over the notes it marks. Its order of -49 puts
// it just above the measure highlight and still below bars, ledger lines and figures.
GameObject* BuildNoteHighlight(Transform* parent) {
  GameObject* go = Make("Note Highlight", parent);
  // The selection's blue over the measures' yellow, drawn above it; the placement gives it the
  // staff's height.
  SpriteRenderer* r = AddRenderer(go, SheetShapes::RoundedFill(), kSelectedNotesColor, SheetSortingOrder::MeasureHighlight + 1);
  r->set_drawMode(engine::SpriteDrawMode::Sliced);
  return go;
}

// Title and author are centred texts on children of their own, both still at the block's origin;
// ScoreInformationObject gets the collider, which starts at one unit.
GameObject* BuildTitleBlock(Transform* parent) {
  GameObject* go = Make("Score Information", parent);
  go->AddComponent<ScoreInformationObject>()->boxCollider = AddBox(go, {1, 1});
  engine::TextRenderer* title = AddText(Make("Title", &go->transform()), 88, ScoreConsts::TEXT_BLACK_COLOR, {0.5f, 0.5f},
                                        engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle, true);
  // Both texts wrap, so this width decides where a long title breaks.
  title->set_rectSize({1800, 110});
  // Changes the style alone and relies on the size, colour and alignment set in AddText being
  // kept.
  title->Configure([](engine::TextSettings& s) { s.style = engine::FontStyle::Bold; });
  engine::TextRenderer* author = AddText(Make("Author", &go->transform()), 46, ScoreConsts::TEXT_BLACK_COLOR, {0.5f, 0.5f},
                                         engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle, true);
  author->set_rectSize({1800, 60});
  return go;
}

}  // namespace

// The paths are the keys by which templates are found, so a path changed here must be changed
// wherever it is used. Builders that need only a parent are passed directly; those shared by
// several templates are wrapped in lambdas that add the name, type and measures.
void SheetTemplates::Register() {
  using engine::Templates;
  const float space = SheetUnits::kNoteSpace;
  Templates::Register("Sheet/Sheet Prefabs/Staff Prefab", BuildStaff);
  Templates::Register("Sheet/Sheet Prefabs/Staff Texture Prefab", BuildStaffTexture);
  Templates::Register("Sheet/Sheet Prefabs/Measure Object Prefab", BuildMeasure);
  Templates::Register("Sheet/Sheet Prefabs/Sheet Background Prefab", BuildSheetBackground);
  Templates::Register("Sheet/Sheet Prefabs/Text Prefab", BuildText);
  Templates::Register("Sheet/Sheet Prefabs/Bracket Prefab", BuildBracket);
  Templates::Register("Sheet/Sheet Prefabs/Part Object Prefab", BuildPartObject);
  Templates::Register("Sheet/Note Prefabs/Note Object", BuildNote);
  Templates::Register("Sheet/Note Prefabs/Rest Object", BuildRest);
  Templates::Register("Sheet/Note Prefabs/Rest Quaver Top", BuildRestQuaverTop);
  Templates::Register("Sheet/Note Prefabs/Note Object (Chord)", BuildChord);
  Templates::Register("Sheet/Sheet Prefabs/Measure Highlight Prefab", BuildMeasureHighlight);
  Templates::Register("Sheet/Sheet Prefabs/Clef Prefab", BuildClef);
  Templates::Register("Sheet/Sheet Prefabs/Octave Change Prefab", BuildOctaveChange);
  Templates::Register("Sheet/Sheet Prefabs/Bpm Prefab", BuildBpm);
  Templates::Register("Sheet/Sheet Prefabs/Time Signature Prefab", BuildTimeSignature);
  Templates::Register("Sheet/Sheet Prefabs/Key Signature Prefab", BuildKeySignature);
  Templates::Register("Sheet/Sheet Prefabs/Key Signature Sharp",
                      [](Transform* p) { return BuildKeySignatureAccidental(p, "Key Signature Sharp", DecoratorType::Sharp); });
  Templates::Register("Sheet/Sheet Prefabs/Key Signature Flat",
                      [](Transform* p) { return BuildKeySignatureAccidental(p, "Key Signature Flat", DecoratorType::Flat); });
  Templates::Register("Sheet/Sheet Prefabs/Key Signature Natural", [](Transform* p) {
    return BuildKeySignatureAccidental(p, "Key Signature Natural", DecoratorType::Natural);
  });
  Templates::Register("Sheet/Sheet Prefabs/Repeat Ending Prefab", BuildRepeatEnding);
  Templates::Register("Sheet/Sheet Prefabs/Repeat Sign Prefab", BuildRepeatSign);
  Templates::Register("Sheet/Sheet Prefabs/Score End Sign Prefab", BuildScoreEndSign);
  Templates::Register("Sheet/Sheet Prefabs/Measure Bar Prefab", BuildMeasureBar);
  Templates::Register("Sheet/Note Prefabs/Tuplet", BuildTuplet);
  Templates::Register("Sheet/Note Prefabs/Beam", BuildBeam);
  Templates::Register("Sheet/Note Prefabs/Line Behind", BuildLineBehind);
  // Accidentals stand left of the head with a gap of a fifth of a space; a flat's pivot lies at
  // its box's centre, raised so its bowl sits on the note's line.
  const float head = SheetUnits::kHeadHalfWidth + 0.13f * space;
  // Captured by value, because the lambda is called after Register has returned and its locals are
  // gone. The box is one space wide and its centre lies half a space beyond `head`, so its right
  // edge falls exactly at -head.
  Templates::Register("Sheet/Note Prefabs/Sharp", [=](Transform* p) {
    return BuildAccidental(p, "Sharp", DecoratorType::Sharp, {-(head + 0.5f * space), 0, 0}, {space, 2.8f * space});
  });
  // The centre is 0.46 space out against a half width of 0.5, so the box reaches 0.04 space past
  // -head towards the note.
  Templates::Register("Sheet/Note Prefabs/Flat", [=](Transform* p) {
    return BuildAccidental(p, "Flat", DecoratorType::Flat, {-(head + 0.46f * space), 0.85f, 0}, {space, 2.5f * space});
  });
  // A narrower sign: its half width is 0.35 space and its centre 0.34 space out, so the right edge
  // comes within 0.01 space of -head.
  Templates::Register("Sheet/Note Prefabs/Natural", [=](Transform* p) {
    return BuildAccidental(p, "Natural", DecoratorType::Natural, {-(head + 0.34f * space), 0, 0}, {0.7f * space, 2.7f * space});
  });
  Templates::Register("Sheet/Note Prefabs/Dot", BuildDot);
  // Ties and slurs go through the same builder; the type passed here is what later tells them
  // apart.
  Templates::Register("Sheet/Note Prefabs/Tie", [](Transform* p) { return BuildArc(p, "Tie", DecoratorType::Tie); });
  Templates::Register("Sheet/Note Prefabs/Slur", [](Transform* p) { return BuildArc(p, "Slur", DecoratorType::Slur); });
  Templates::Register("Sheet/Note Prefabs/Animated Note Body", BuildAnimatedBody);
  Templates::Register("Sheet/Sheet Prefabs/Soft Highlight Prefab", BuildSoftHighlight);
  Templates::Register("Sheet/Note Prefabs/General Highlight", BuildGeneralHighlight);
  Templates::Register("Sheet/Note Prefabs/Note Highlight", BuildNoteHighlight);
  Templates::Register("Sheet/Sheet Prefabs/Score Information Prefab", BuildTitleBlock);
}

}  // namespace melodeck
