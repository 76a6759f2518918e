/*
 * Builds the sheet's sprite sets from JSON manifests and keeps track of which set is current. Load
 * looks for the skin in a map of finished sets and, on a miss, reads the manifest and passes it to
 * FromManifest, which fills each slot with a font glyph or a drawn shape. Glyph slots get their
 * scale and pivot from PlacementOf by slot name, while shapes come from SheetShapes. A set enters
 * the map once it is complete, and the current one is a plain pointer into that map.
 */
#include "sheet/SheetSprites.h"

#include <functional>

#include "engine/core/Resources.h"
#include "engine/json/Json.h"
#include "engine/text/SmuflFont.h"
#include "sheet/SheetShapes.h"
#include "sheet/SheetUnits.h"

namespace melodeck {

// Owns nothing: it points at a set held by sheetSpritesInstances, so erasing an entry there would
// leave it dangling.
SheetSprites* SheetSprites::Instance = nullptr;
std::map<SheetSkinType, std::unique_ptr<SheetSprites>> SheetSprites::sheetSpritesInstances;
std::optional<SheetSkinType> SheetSprites::loadedSkinType;

namespace {

// Counted before the resource is looked up, so a load that fails is included.
int manifestReads = 0;

// Where a glyph slot's pivot lies: a point of the glyph's box (0,0 south-west, 1,1 north-east), or
// a point in staff spaces from the glyph's origin.
struct GlyphPlacement {
  // Sheet units covered by one staff space of the glyph; a larger value gives a larger picture.
  float unitsPerSpace;
  // PlacementOf sets exactly one of the two pivots; Glyph turns a point pivot into a box pivot
  // before the sprite is made.
  std::optional<engine::Vector2> boxPivot;
  std::optional<engine::Vector2> pointPivot;
};

// The clefs are scaled to a height of the staff (0.92, 0.4 and 0.5 of 200) and placed a fixed
// distance from their line; their pivots put the glyph's origin on that line.
constexpr float kTrebleScale = 200.0f * 0.92f, kBassScale = 200.0f * 0.4f, kAltoScale = 200.0f * 0.5f;
// A flag meets the top of the stem 0.66 note units above the flag object, at the stem's left edge.
const engine::Vector2 kFlagAttach{SheetUnits::kStemInkLeft, 0.66f};

// Chosen by slot and not by glyph name, so a manifest can swap the glyph in a slot and still get
// that slot's size and pivot rule. Slots without a rule of their own take the note's space and a
// centred pivot.
GlyphPlacement PlacementOf(const std::string& slot, const engine::SmuflGlyph& glyph) {
  const engine::Vector2 centre{0.5f, 0.5f};
  const float note = SheetUnits::kNoteSpace;
  // A glyph 0.4 spaces wide comes out exactly kDotWidth units wide.
  if (slot == "Dot") return {SheetUnits::kDotWidth / 0.4f, centre, {}};
  if (slot == "Sharp" || slot == "Flat" || slot == "Natural") return {note, centre, {}};
  if (slot.starts_with("TailTop")) {
    float ups = note * SheetUnits::kFlagScale;
    // A glyph without this anchor is attached by its origin, as the default vector is zero.
    engine::Vector2 anchor = glyph.anchors.contains("stemUpNW") ? glyph.anchors.at("stemUpNW") : engine::Vector2{};
    // kFlagAttach is in note units and the anchor in spaces, hence the division. At 0.5 units a
    // space, 0.66 units are 1.32 spaces, so the pivot lies 1.32 spaces below the anchor and the
    // anchor lands 0.66 units above the flag object.
    return {ups, {}, anchor - kFlagAttach / ups};
  }
  // Makes 1.184 staff spaces of a digit one unit, which the user of the sprite then scales.
  if (slot.starts_with("Number")) return {1.0f / 1.184f, centre, {}};
  if (slot == "RestQuarter") return {note / 3.6f, centre, {}};
  if (slot == "RestHalf" || slot == "RestWhole") return {note / 1.85f, centre, {}};
  if (slot == "TrebleClef") {
    // The origin on the G line, 23.29 units below the clef object at dy -2.
    float ups = SheetUnits::kSpace / kTrebleScale;
    // Shown at kTrebleScale, one glyph space is kSpace units, so a pivot (kSpace - 2) / kSpace
    // spaces above the origin puts the origin kSpace - 2 units below the object. Horizontally the
    // pivot is the middle of the glyph's box.
    return {ups, {}, engine::Vector2{(glyph.bBoxSW.x + glyph.bBoxNE.x) / 2, (SheetUnits::kSpace - 2.0f) / SheetUnits::kSpace}};
  }
  if (slot == "BassClef") {
    // The origin on the F line, half a space above the clef object at dy n.
    return {SheetUnits::kSpace / kBassScale, {}, engine::Vector2{(glyph.bBoxSW.x + glyph.bBoxNE.x) / 2, -0.5f}};
  }
  // The pivot's height is the glyph's origin itself, so this clef's object stands on the line the
  // origin marks.
  if (slot == "AltoClef") return {SheetUnits::kSpace / kAltoScale, {}, engine::Vector2{(glyph.bBoxSW.x + glyph.bBoxNE.x) / 2, 0.0f}};
  if (slot == "OctaveChange") return {0.38f / 0.988f, centre, {}};
  return {note, centre, {}};
}

// Makes the sprite for a "glyph ..." slot; an unknown glyph or one without a picture throws with
// the manifest and slot named.
std::shared_ptr<engine::Sprite> Glyph(const std::string& slot, const std::string& name, float pixelsPerSpace,
                                      const std::string& where) {
  engine::SmuflFont& font = engine::SmuflFont::Bravura();
  const engine::SmuflGlyph* glyph = font.Find(name);
  if (glyph == nullptr) throw SheetSpritesException(where + ": Slots." + slot + ": unknown glyph " + name);
  GlyphPlacement p = PlacementOf(slot, *glyph);
  std::optional<engine::Vector2> pivot = p.boxPivot;
  if (p.pointPivot) {
    engine::Vector2 size = glyph->bBoxNE - glyph->bBoxSW;
    // Turns the point into a fraction of the glyph's box. With a box from y -1 to 3, a point at 1
    // gives (1 + 1) / 4 = 0.5; a point outside the box gives a fraction below 0 or above 1, which
    // is a legitimate pivot here.
    pivot = engine::Vector2{(p.pointPivot->x - glyph->bBoxSW.x) / size.x, (p.pointPivot->y - glyph->bBoxSW.y) / size.y};
  }
  auto sprite = font.CreateSprite(name, pixelsPerSpace, p.unitsPerSpace, pivot);
  if (!sprite) throw SheetSpritesException(where + ": Slots." + slot + ": glyph " + name + " has no picture");
  return sprite;
}

std::shared_ptr<engine::Sprite> Shape(const std::string& slot, const std::string& name, float pps, const std::string& where) {
  // Built on the first call and kept. The lambdas adapt shapes that take no resolution, or that
  // need further arguments, to the one signature the map holds.
  static const std::map<std::string, std::function<std::shared_ptr<engine::Sprite>(float)>> shapes = {
      {"block", [](float) { return SheetShapes::Block(); }},
      {"beam-end", [](float) { return SheetShapes::BeamEnd(); }},
      {"stem", [](float) { return SheetShapes::Stem(); }},
      {"notehead-black", SheetShapes::NoteheadBlack},
      {"notehead-open", SheetShapes::NoteheadOpen},
      {"note-eyes", SheetShapes::NoteEyes},
      {"rest-quaver-top", SheetShapes::RestQuaverTop},
      {"rest-quaver-bottom", SheetShapes::RestQuaverBottom},
      {"tie", [](float p) { return SheetShapes::Arc(p, 0.2f, 0.42f); }},
      {"slur", [](float p) { return SheetShapes::Arc(p, 0.22f, 0.62f); }},
      {"playing-cursor", SheetShapes::PlayingCursor},
      {"section-start", [](float p) { return SheetShapes::PlayingSectionMarker(p, true); }},
      {"section-end", [](float p) { return SheetShapes::PlayingSectionMarker(p, false); }},
      {"keyboard-cursor", SheetShapes::KeyboardCursor},
      {"invisible", [](float) { return SheetShapes::Invisible(); }},
  };
  auto it = shapes.find(name);
  if (it == shapes.end()) throw SheetSpritesException(where + ": Slots." + slot + ": unknown shape " + name);
  return it->second(pps);
}

}  // namespace

// FromManifest demands each of these names in a manifest, so adding one here means adding it to
// the manifests as well.
const std::vector<std::string>& SheetSprites::SlotNames() {
  static const std::vector<std::string> names = {
      "Beam", "BeamLeft", "BeamRight", "Body", "BodyLong", "BodyEyes", "Dot", "Sharp", "Flat", "Natural", "Tie", "Slur",
      "Tail", "TailTopEighth", "TailTopQuarter", "TailTopSixteenth", "TailTopSixtyFourth", "TailTopThirtySecond",
      "Number2", "Number3", "Number4", "Number5", "Number6", "Number7", "Number8", "Number9", "RestQuaverTop",
      "RestQuaverBottom", "RestQuarter", "RestHalf", "RestWhole", "TrebleClef", "BassClef", "AltoClef", "OctaveChange",
      "PlayingCursor", "PlayingSectionStart", "PlayingSectionEnd", "KeyboardCursor", "Invisible", "Number0", "Number1"};
  return names;
}

// `slots` runs parallel to SlotNames(): the pointer at an index must belong to the name at that
// index. A name added without its pointer would make the lookup read past the array, and a swapped
// pair would exchange two pictures silently.
SheetSprites::SpritePtr* SheetSprites::Slot(const std::string& name) {
  SpritePtr* slots[] = {&Beam, &BeamLeft, &BeamRight, &Body, &BodyLong, &BodyEyes, &Dot, &Sharp, &Flat, &Natural,
                        &Tie, &Slur, &Tail, &TailTopEighth, &TailTopQuarter, &TailTopSixteenth, &TailTopSixtyFourth,
                        &TailTopThirtySecond, &Number2, &Number3, &Number4, &Number5, &Number6, &Number7, &Number8,
                        &Number9, &RestQuaverTop, &RestQuaverBottom, &RestQuarter, &RestHalf, &RestWhole, &TrebleClef,
                        &BassClef, &AltoClef, &OctaveChange, &PlayingCursor, &PlayingSectionStart, &PlayingSectionEnd,
                        &KeyboardCursor, &Invisible, &Number0, &Number1};
  const auto& names = SlotNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return slots[i];
  }
  return nullptr;
}

// Works on a fresh set that is returned only when complete, so an error part way leaves no
// half-filled set behind. Parse errors are rethrown as SheetSpritesException, giving callers one
// type to catch for a malformed manifest.
std::unique_ptr<SheetSprites> SheetSprites::FromManifest(const std::string& text, const std::string& where) {
  engine::Json json;
  try {
    json = engine::JsonText::Parse(text);
  } catch (const engine::JsonError& e) {
    throw SheetSpritesException(where + ": " + e.what());
  }
  if (!json.is_object()) throw SheetSpritesException(where + ": not a JSON object");
  auto sprites = std::make_unique<SheetSprites>();
  // The negated comparison also rejects a value that is not a number, which `< 4` would let
  // through.
  if (!json.contains("PixelsPerSpace") || !json["PixelsPerSpace"].is_number() || !(json["PixelsPerSpace"].get<float>() >= 4.0f) ||
      json["PixelsPerSpace"].get<float>() > 512.0f) {
    throw SheetSpritesException(where + ": PixelsPerSpace must be a number from 4 to 512");
  }
  sprites->PixelsPerSpace = json["PixelsPerSpace"].get<float>();
  // Optional: without it the set keeps black. A value that is present but unreadable is still an
  // error.
  if (json.contains("SeparatorsColor")) {
    const auto& c = json["SeparatorsColor"];
    auto colour = c.is_string() ? engine::Color::FromHex(c.get<std::string>()) : std::nullopt;
    if (!colour) throw SheetSpritesException(where + ": SeparatorsColor must be a colour text such as \"#787878FF\"");
    sprites->SeparatorsColor = *colour;
  }
  if (!json.contains("Slots") || !json["Slots"].is_object()) throw SheetSpritesException(where + ": Slots must be an object");
  const auto& slots = json["Slots"];
  // Walks the known names and not the manifest's keys, so a missing slot is caught and an extra
  // key is ignored.
  for (const std::string& name : SlotNames()) {
    if (!slots.contains(name) || !slots[name].is_string()) {
      throw SheetSpritesException(where + ": Slots." + name + " must name a glyph or a shape");
    }
    const std::string value = slots[name].get<std::string>();
    // The six characters of "glyph " are cut off, so "glyph flag8thUp" asks the font for
    // "flag8thUp"; a value without that prefix is looked up among the shapes.
    SpritePtr sprite = value.starts_with("glyph ") ? Glyph(name, value.substr(6), sprites->PixelsPerSpace, where)
                                                   : Shape(name, value, sprites->PixelsPerSpace, where);
    sprite->set_name(name);
    *sprites->Slot(name) = std::move(sprite);
  }
  return sprites;
}

void SheetSprites::Load(SheetSkinType skinType) {
  // Both checks matter: after Unload there is no instance, and the same skin has to be made
  // current again.
  if (Instance != nullptr && loadedSkinType == skinType) return;
  auto it = sheetSpritesInstances.find(skinType);
  if (it == sheetSpritesInstances.end()) {
    const std::string path = "Sheet/Sheet Sprites " + EnumName(skinType);
    ++manifestReads;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) throw SheetSpritesException(path + ": no such resource");
    // The set is stored only if FromManifest returns, so a failed skin is tried again on the next
    // Load.
    it = sheetSpritesInstances.emplace(skinType, FromManifest(*text, path)).first;
  }
  // Switched last, so when a load throws, the former set stays current.
  Instance = it->second.get();
  loadedSkinType = skinType;
}

SheetSkinType SheetSprites::LoadedSkinType() { return loadedSkinType.value_or(SheetSkinType::Medium); }

// The finished sets stay in the map, so a later Load of the same skin needs no manifest and
// sprites already handed out remain the same objects.
void SheetSprites::Unload() {
  Instance = nullptr;
  loadedSkinType.reset();
}

int SheetSprites::ManifestReads() { return manifestReads; }

}  // namespace melodeck
