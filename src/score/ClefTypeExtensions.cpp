/*
 * Answers staff questions about a clef from one table row per type. Each lookup goes through Row,
 * which rejects None and undefined values before indexing; the two accidental orders then hand the
 * row's letter to Pattern. EnumName accepts undefined values, so Row can use it in its error text.
 */
#include "score/ClefTypeExtensions.h"

#include "score/ScoreException.h"

namespace melodeck {

namespace {
struct ClefRow {
  int staffLine, refTone, refOctave, midTone, midOctave;
  char sharp, flat;
};

// Indexed by clef type 1..10.
constexpr std::array<ClefRow, 10> kRows{{
    {2, 4, 4, 6, 4, 'A', 'C'},  // Treble
    {1, 4, 4, 1, 5, 'A', 'C'},  // FrenchViolin
    {4, 3, 3, 1, 3, 'A', 'C'},  // Bass
    {3, 3, 3, 3, 3, 'B', 'D'},  // BaritoneF
    {5, 3, 3, 6, 2, 'A', 'C'},  // SubBass
    {3, 0, 4, 0, 4, 'A', 'C'},  // Alto
    {4, 0, 4, 5, 3, 'C', 'C'},  // Tenor
    {5, 0, 4, 3, 3, 'B', 'D'},  // BaritoneC
    {2, 0, 4, 2, 4, 'D', 'D'},  // MezzoSoprano
    {1, 0, 4, 4, 4, 'C', 'D'},  // Soprano
}};

const ClefRow& Row(ClefType clefType) {
  int v = static_cast<int>(clefType);
  if (v < 1 || v > 10) throw ScoreException("Unknown ClefType " + EnumName(clefType));
  // The table has no row for None, so Bass = 3 reads kRows[2].
  return kRows[v - 1];
}

// Seven accidentals have six moves between them. Treble sharps use 'A': F down to C, up to G, down
// to D and on down to A, up to E, down to B. The letter 'D' is handled by the default branch.
std::array<int, 6> Pattern(char name) {
  switch (name) {
    case 'A': return {-1, 1, -1, -1, 1, -1};
    case 'B': return {1, -1, 1, -1, -1, 1};
    case 'C': return {1, -1, 1, -1, 1, -1};
    default: return {-1, 1, -1, 1, -1, 1};
  }
}
}  // namespace

std::string EnumName(ClefType type) {
  static const std::array<const char*, 11> names{"None",  "Treble", "FrenchViolin", "Bass",         "BaritoneF", "SubBass",
                                                 "Alto",  "Tenor",  "BaritoneC",    "MezzoSoprano", "Soprano"};
  int v = static_cast<int>(type);
  if (v >= 0 && v < static_cast<int>(names.size())) return names[v];
  return std::to_string(v);
}

int ClefTypeExtensions::ToStaffLine(ClefType clefType) { return Row(clefType).staffLine; }
int ClefTypeExtensions::ToneOfReferenceNote(ClefType clefType) { return Row(clefType).refTone; }
int ClefTypeExtensions::OctaveOfReferenceNote(ClefType clefType) { return Row(clefType).refOctave; }
int ClefTypeExtensions::ToneOfMiddleNote(ClefType clefType) { return Row(clefType).midTone; }
int ClefTypeExtensions::OctaveOfMiddleNote(ClefType clefType) { return Row(clefType).midOctave; }
std::array<int, 6> ClefTypeExtensions::KeySignatureSharpOrder(ClefType clefType) { return Pattern(Row(clefType).sharp); }
std::array<int, 6> ClefTypeExtensions::KeySignatureFlatOrder(ClefType clefType) { return Pattern(Row(clefType).flat); }

}  // namespace melodeck
