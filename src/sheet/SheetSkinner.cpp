/*
 * Fills the renderers of sheet elements with pictures from the current sprite set. Each loader
 * gets the set through Set(), which loads one when none is current, and hands the pictures to Put,
 * which passes over null renderers and unchanged sprites. Colour is set for note heads, the
 * playing stick and the cursor; the other elements keep the colour they already have. Nothing
 * about the elements is remembered here, so they must be loaded again to show another skin.
 */
#include "sheet/SheetSkinner.h"

#include "engine/log/Debug.h"
#include "framework/settings/UserSettings.h"
#include "score/Note.h"
#include "score/NoteUtils.h"
#include "sheet/SheetSprites.h"

namespace melodeck {

const engine::Color SheetSkinner::RhythmicNoteColor{0.26666668f, 0.26666668f, 0.27058825f, 1};
const engine::Color SheetSkinner::PlayingStickColor{0.13725491f, 0.6117647f, 0.8392157f, 1};
const engine::Color SheetSkinner::CursorColor{0.67058825f, 0.09803922f, 0.09019608f, 1};

namespace {
// After SheetSprites::Unload the remembered skin is gone too, so the reload here falls back to
// Medium. The reference stays valid when another skin is loaded, because the sets are kept in a
// map.
const SheetSprites& Set() {
  if (SheetSprites::Instance == nullptr) SheetSprites::Load(SheetSprites::LoadedSkinType());
  return *SheetSprites::Instance;
}

// Sprites are compared by pointer, so loading an element twice from one set does not set its
// picture again.
void Put(engine::SpriteRenderer* renderer, const std::shared_ptr<engine::Sprite>& sprite) {
  if (renderer != nullptr && renderer->sprite() != sprite) renderer->set_sprite(sprite);
}
}  // namespace

// A note without a pitch has to leave by the first branch, since both later ones dereference
// Pitch.
engine::Color SheetSkinner::NoteColor(const Note& note, bool isRhythmicNote) {
  if (isRhythmicNote || !note.Pitch) return RhythmicNoteColor;
  // Without loaded settings the steps keep their fixed colours.
  if (UserSettings::Active) return UserSettings::Active->GetActiveNoteColor(note.Pitch->Step);
  return NoteUtils::ToneToColor(note.Pitch->Step);
}

// The comparisons rely on LengthType values growing with duration. A sixteenth gets Body, eyes,
// stem and TailTopSixteenth; a half gets BodyLong, no eyes, a stem and TailTopQuarter; a whole
// gets BodyLong alone.
void SheetSkinner::LoadNote(const Note& note, Renderer* body, Renderer* eyes, Renderer* tail, Renderer* tailTop,
                            bool isRhythmicNote) const {
  const SheetSprites& s = Set();
  const LengthType type = note.Length.Type;
  const engine::Color colour = NoteColor(note, isRhythmicNote);
  if (type >= LengthType::Half) {
    Put(body, s.BodyLong);
    if (type >= LengthType::Whole) {
      Put(tail, s.Invisible);
      Put(tailTop, s.Invisible);
    }
    Put(eyes, s.Invisible);
  } else {
    Put(body, s.Body);
    Put(eyes, s.BodyEyes);
  }
  // The head alone takes the note's colour; stem and flag keep theirs.
  if (body != nullptr) body->set_color(colour);
  // Going on from here would put a stem and a flag back on the pieces just blanked.
  if (type >= LengthType::Whole) return;
  switch (type) {
    case LengthType::ThirtySecond: Put(tailTop, s.TailTopThirtySecond); break;
    case LengthType::Sixteenth: Put(tailTop, s.TailTopSixteenth); break;
    case LengthType::Eighth: Put(tailTop, s.TailTopEighth); break;
    case LengthType::Quarter:
    case LengthType::Half: Put(tailTop, s.TailTopQuarter); break;
    default: Put(tailTop, s.TailTopSixtyFourth); break;
  }
  Put(tail, s.Tail);
}

// Rests shorter than a quarter are put together from a foot on `body` and one flag on each
// renderer in `tops`.
void SheetSkinner::LoadRest(Renderer* body, const std::vector<Renderer*>* tops, LengthType lengthType) const {
  const SheetSprites& s = Set();
  switch (lengthType) {
    case LengthType::Quarter: Put(body, s.RestQuarter); break;
    case LengthType::Half: Put(body, s.RestHalf); break;
    case LengthType::Whole: Put(body, s.RestWhole); break;
    default:
      // A length beyond Whole is logged and the body keeps its former picture; the tops are still
      // filled afterwards.
      if (lengthType > LengthType::Whole) {
        engine::Debug::LogError("Tried to load rest of unsupported LengthType " + EnumName(lengthType) + ".",
                                body != nullptr ? &body->gameObject() : nullptr);
      } else {
        Put(body, s.RestQuaverBottom);
      }
      break;
  }
  if (tops != nullptr) LoadQuaverTops(*tops);
}

void SheetSkinner::LoadQuaverTops(const std::vector<Renderer*>& tops) const {
  for (Renderer* top : tops) Put(top, Set().RestQuaverTop);
}

void SheetSkinner::LoadBeam(Renderer* union_, Renderer* left, Renderer* right) const {
  Put(union_, Set().Beam);
  Put(left, Set().BeamLeft);
  Put(right, Set().BeamRight);
}

void SheetSkinner::LoadDot(Renderer* renderer) const { Put(renderer, Set().Dot); }
void SheetSkinner::LoadSharp(Renderer* renderer) const { Put(renderer, Set().Sharp); }
void SheetSkinner::LoadFlat(Renderer* renderer) const { Put(renderer, Set().Flat); }
void SheetSkinner::LoadNatural(Renderer* renderer) const { Put(renderer, Set().Natural); }
void SheetSkinner::LoadTie(Renderer* renderer) const { Put(renderer, Set().Tie); }
void SheetSkinner::LoadSlur(Renderer* renderer) const { Put(renderer, Set().Slur); }

// Clefs that share a sign share a picture, so the line they sit on must come from their placement.
// A type not listed leaves the renderer unchanged.
void SheetSkinner::LoadClef(Renderer* renderer, ClefType clefType) const {
  switch (clefType) {
    case ClefType::Treble:
    case ClefType::FrenchViolin: Put(renderer, Set().TrebleClef); break;
    case ClefType::Bass:
    case ClefType::BaritoneF:
    case ClefType::SubBass: Put(renderer, Set().BassClef); break;
    case ClefType::Alto:
    case ClefType::Tenor:
    case ClefType::BaritoneC:
    case ClefType::MezzoSoprano:
    case ClefType::Soprano: Put(renderer, Set().AltoClef); break;
    default: break;
  }
}

void SheetSkinner::LoadOctaveChange(Renderer* renderer) const { Put(renderer, Set().OctaveChange); }

void SheetSkinner::LoadPlayingStick(Renderer* renderer) const {
  Put(renderer, Set().PlayingCursor);
  if (renderer != nullptr) renderer->set_color(PlayingStickColor);
}

void SheetSkinner::LoadPlayingStickStart(Renderer* renderer) const { Put(renderer, Set().PlayingSectionStart); }
void SheetSkinner::LoadPlayingStickEnd(Renderer* renderer) const { Put(renderer, Set().PlayingSectionEnd); }

void SheetSkinner::LoadCursor(Renderer* renderer) const {
  Put(renderer, Set().KeyboardCursor);
  if (renderer != nullptr) renderer->set_color(CursorColor);
}

void SheetSkinner::LoadTuplet(Renderer* renderer, int number) const {
  const SheetSprites& s = Set();
  const std::shared_ptr<engine::Sprite>* digits[] = {&s.Number0, &s.Number1, &s.Number2, &s.Number3, &s.Number4,
                                                     &s.Number5, &s.Number6, &s.Number7, &s.Number8, &s.Number9};
  // The digit is the index, so 3 takes Number3. Negative numbers and those above 9 leave the
  // renderer as it was.
  if (number >= 0 && number <= 9) Put(renderer, *digits[number]);
}

}  // namespace melodeck
