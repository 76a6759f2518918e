#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "score/LengthType.h"
#include "score/ClefType.h"

namespace melodeck {

class Note;

// Puts the current sprite set's sprites (and, for notes, colours) on an element's renderers.
// Holds no state.
class SheetSkinner {
 public:
  using Renderer = engine::SpriteRenderer;

  // The colour of notes drawn without pitch colours.
  static const engine::Color RhythmicNoteColor;
  static const engine::Color PlayingStickColor;
  static const engine::Color CursorColor;

  // The colour a note is drawn in: the rhythmic colour without a pitch, else the user's colour of its step.
  [[nodiscard]] static engine::Color NoteColor(const Note& note, bool isRhythmicNote);

  void LoadNote(const Note& note, Renderer* body, Renderer* eyes, Renderer* tail, Renderer* tailTop, bool isRhythmicNote) const;
  void LoadRest(Renderer* body, const std::vector<Renderer*>* tops, LengthType lengthType) const;
  void LoadQuaverTops(const std::vector<Renderer*>& tops) const;
  void LoadBeam(Renderer* union_, Renderer* left, Renderer* right) const;
  void LoadDot(Renderer* renderer) const;
  void LoadSharp(Renderer* renderer) const;
  void LoadFlat(Renderer* renderer) const;
  void LoadNatural(Renderer* renderer) const;
  void LoadTie(Renderer* renderer) const;
  void LoadSlur(Renderer* renderer) const;
  void LoadClef(Renderer* renderer, ClefType clefType) const;
  void LoadOctaveChange(Renderer* renderer) const;
  void LoadPlayingStick(Renderer* renderer) const;
  void LoadPlayingStickStart(Renderer* renderer) const;
  void LoadPlayingStickEnd(Renderer* renderer) const;
  void LoadCursor(Renderer* renderer) const;
  void LoadTuplet(Renderer* renderer, int number) const;
};

}  // namespace melodeck
