#pragma once

#include <cstdint>
#include <string>

namespace melodeck {

// Every entry of the right-click popup and of the toolbar's context buttons; the groups open a
// sub-menu (or a button group) of the entries that follow them.
enum class ContextMenuOptionType : int32_t {
  None = 0,
  Copy = 1,
  Paste = 2,
  PasteNotes = 3,
  PasteMeasures = 4,
  PasteMeasuresAfter = 5,
  Cut = 6,
  CutNotes = 7,
  CutMeasures = 8,
  Delete = 9,
  DeleteNotes = 10,
  DeleteMeasures = 11,
  SelectAllNotes = 14,
  RepeatSection = 15,
  AddRepeatSection = 16,
  AddRepeatSectionEndings = 17,
  DeleteRepeatSection = 18,
  AddMeasures = 19,
  Transpose = 20,
  MeasureProperties = 21,
  TimeSignature = 22,
  Tempo = 23,
  Clef = 24,
  KeySignature = 25,
  Tuplets = 26,
  Duplet = 27,
  Triplet = 28,
  Quadruplet = 29,
  Quintuplet = 30,
  Sextuplet = 31,
  Septuplet = 32,
  Octuplet = 33,
  Nonuplet = 34,
  DeleteRepeatSectionEndings = 35,
};

}  // namespace melodeck
