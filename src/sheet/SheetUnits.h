#pragma once

namespace melodeck {

// The sizes the sheet's sprites and templates are drawn to, for the default configuration: a
// staff space is two note spots, and note figures are scaled by the note scale of 16, so one
// unit inside a note is 16 sheet units.
struct SheetUnits {
  static constexpr float kNoteSpot = 200.0f / 174.0f * 11.0f;
  static constexpr float kSpace = 2.0f * kNoteSpot;
  static constexpr float kNoteScale = 16.0f;
  // A staff space in the units of a note figure.
  static constexpr float kNoteSpace = kSpace / kNoteScale;

  // Note heads are upright ellipses that the tilt turns into engraved heads. The head object is
  // scaled so that a chord second moves 0.85 of its scale: a head width less the stem.
  static constexpr float kHeadHalfWidth = 0.6025f * kNoteSpace;
  static constexpr float kHeadHalfHeight = 0.485f * kNoteSpace;
  static constexpr float kHeadScale = 2.1f;
  static constexpr float kFaceScale = 0.1953125f;
  // Stems: the tail object stands at x 0.38 (up) or -1.22 (down) with an x scale of 4; the ink
  // lies this far right of it, so both stems meet the head's edge.
  static constexpr float kStemInkLeft = 0.325f;
  static constexpr float kStemThickness = 0.12f * kNoteSpace;
  static constexpr float kStemXScale = 4.0f;
  // Flags are engraved flags reduced to the short stems of the sheet.
  static constexpr float kFlagScale = 0.55f;
  // Beams and ledger lines, in note units.
  static constexpr float kBeamThickness = 0.7f;
  static constexpr float kLedgerLineLength = 2.55f;
  static constexpr float kLedgerLineThickness = 0.16f * kNoteSpace;
  // Ties and slurs: the arc sprite is one unit long, drawn with a y scale of 8.
  static constexpr float kArcYScale = 8.0f;
  // Dots: a repeat dot is its sprite at an x scale of 35; a note's dot scales it to 0.4 spaces.
  static constexpr float kDotWidth = 10.0f / 35.0f;
  static constexpr float kNoteDotScale = 0.42f * kSpace / kNoteScale / kDotWidth;
};

}  // namespace melodeck
