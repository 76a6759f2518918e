/*
 * Converts between a running semitone index, a semitone within the octave, a letter step, and
 * their names and colours, using small lookup tables. Negative indexes work because FloorDiv and
 * Mod split them together: octave * 12 + semitone always gives the index back. The table lookups
 * check their argument first and throw ArgumentException when it falls outside the table.
 */
#include "score/NoteUtils.h"

#include <array>

#include "score/ArgumentException.h"

namespace melodeck {

namespace {
constexpr std::array<int, 7> kToneToSemitone{0, 2, 4, 5, 7, 9, 11};
// An accidental maps to the step just below it, so 1 (C#) gives step 0 and 10 (A#) gives step 5.
// Pitches built from an index are therefore spelled with sharps.
constexpr std::array<int, 12> kSemitoneToTone{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr std::array<bool, 12> kIsAccidental{false, true, false, true, false, false,
                                             true,  false, true, false, true, false};
constexpr std::array<char16_t, 7> kToneNames{u'C', u'D', u'E', u'F', u'G', u'A', u'B'};
const std::array<const char*, 12> kSemitoneNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr std::array<std::array<int, 3>, 7> kToneColors{{
    {224, 42, 55}, {95, 190, 96}, {250, 240, 21}, {48, 171, 213}, {231, 129, 55}, {236, 236, 236}, {194, 78, 171}}};

// Has to run before each table access, since operator[] of std::array does no bounds check of its
// own.
void Check(int value, int count, const char* text) {
  if (value < 0 || value >= count) throw ArgumentException(text + std::to_string(value));
}
}  // namespace

// C++ division truncates towards zero, so the quotient drops by one when a remainder is left and
// the signs differ: -1 / 12 gives 0, corrected to -1.
int NoteUtils::FloorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The % operator keeps the sign of a, so a negative remainder is raised by the size of b: -1 % 12
// is -1 and becomes 11.
int NoteUtils::Mod(int a, int b) {
  int r = a % b;
  return r < 0 ? r + (b < 0 ? -b : b) : r;
}

int NoteUtils::IndexToSemitone(int noteIndex) { return Mod(noteIndex, SemitonesInOctave); }

int NoteUtils::IndexToTone(int noteIndex) { return SemitoneToTone(IndexToSemitone(noteIndex)); }

int NoteUtils::IndexToOctave(int noteIndex) { return FloorDiv(noteIndex, SemitonesInOctave); }

bool NoteUtils::IsAccidental(int semitone) {
  Check(semitone, 12, "IsAccidental called with ");
  return kIsAccidental[semitone];
}

int NoteUtils::SemitoneToNonAccidentalSemitone(int semitone) {
  return IsAccidental(semitone) ? semitone - 1 : semitone;
}

int NoteUtils::SemitoneToTone(int semitone) {
  Check(semitone, 12, "SemitoneToTone called with ");
  return kSemitoneToTone[semitone];
}

int NoteUtils::ToneToSemitone(int toneInOctave) {
  Check(toneInOctave, 7, "ToneToSemitone called with ");
  return kToneToSemitone[toneInOctave];
}

char16_t NoteUtils::ToneToToneName(int toneInOctave) {
  Check(toneInOctave, 7, "ToneToToneName called with ");
  return kToneNames[toneInOctave];
}

std::string NoteUtils::SemitoneToName(int semitone) {
  Check(semitone, 12, "SemitoneToName called with ");
  return kSemitoneNames[semitone];
}

// Counts letter steps and ignores alterations: step 0 of octave 5 against step 6 of octave 4 is 35
// - 34 = 1.
int NoteUtils::ToneDifference(int tone, int octave, int referenceTone, int referenceOctave) {
  return (tone + 7 * octave) - (referenceTone + 7 * referenceOctave);
}

engine::Color NoteUtils::ToneToColor(int tone) {
  Check(tone, 7, "ToneToColor called with tone ");
  const auto& c = kToneColors[tone];
  return engine::Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
}

}  // namespace melodeck
