/*
 * Numbers the patterns that GetNote builds; the rests must stay at 10 to 14, because IsRest tests
 * that range.
 */
#pragma once

namespace melodeck {

// The figure menu's ready-made patterns.
enum class NoteSequenceType : int {
  Whole1 = 0,
  Half1 = 1,
  Quarter1 = 2,
  Eighth2 = 3,
  Sixteenth4 = 4,
  TripletEighth3 = 5,
  Eighth1Sixteenth2 = 6,
  Sixteenth2Eighth1 = 7,
  Eighth1 = 8,
  Sixteenth1 = 9,
  WholeRest1 = 10,
  HalfRest1 = 11,
  QuarterRest1 = 12,
  EighthRest1 = 13,
  SixteenthRest1 = 14,
};

}  // namespace melodeck
