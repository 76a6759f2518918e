#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "sheet/SheetSkinType.h"

namespace melodeck {

// A sprite set of the sheet could not be read from its manifest.
class SheetSpritesException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One sprite set of the sheet: a sprite per slot, read from the manifest "Sheet/Sheet Sprites "
// + skin name (which glyph or shape fills each slot, and the resolution of the pictures). One set
// is current; the sets are loaded on first use and kept for the run.
class SheetSprites {
 public:
  using SpritePtr = std::shared_ptr<engine::Sprite>;

  SpritePtr Beam, BeamLeft, BeamRight, Body, BodyLong, BodyEyes, Dot, Sharp, Flat, Natural, Tie, Slur, Tail, TailTopEighth,
      TailTopQuarter, TailTopSixteenth, TailTopSixtyFourth, TailTopThirtySecond, Number2, Number3, Number4, Number5,
      Number6, Number7, Number8, Number9, RestQuaverTop, RestQuaverBottom, RestQuarter, RestHalf, RestWhole, TrebleClef,
      BassClef, AltoClef, OctaveChange, PlayingCursor, PlayingSectionStart, PlayingSectionEnd, KeyboardCursor, Invisible,
      Number0, Number1;
  engine::Color SeparatorsColor = engine::Color::black();
  // Staff spaces of the base pictures, in pixels.
  float PixelsPerSpace = 0;

  // The current set; null until the first Load.
  static SheetSprites* Instance;
  static std::map<SheetSkinType, std::unique_ptr<SheetSprites>> sheetSpritesInstances;
  static std::optional<SheetSkinType> loadedSkinType;

  // Makes the set of a skin current, reading its manifest the first time. Throws
  // SheetSpritesException naming the field when the manifest is missing or malformed.
  static void Load(SheetSkinType skinType);
  // The skin of the current set (Medium while none is loaded).
  [[nodiscard]] static SheetSkinType LoadedSkinType();
  // Forgets the current set; the next Load makes one current again.
  static void Unload();
  // How many manifests have been read (each skin once per run).
  [[nodiscard]] static int ManifestReads();

  // A set made from a manifest's text; `where` names it in errors.
  [[nodiscard]] static std::unique_ptr<SheetSprites> FromManifest(const std::string& text, const std::string& where);
  // The slot of a name ("Sharp", "TailTopEighth", ...), or null.
  [[nodiscard]] SpritePtr* Slot(const std::string& name);
  // Every slot name in slot order.
  [[nodiscard]] static const std::vector<std::string>& SlotNames();
};

}  // namespace melodeck
