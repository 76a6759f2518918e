/*
 * Converts between a key's fifths, the accidentals it places and the semitone of its tonic,
 * counted from C = 0. Both accidental queries walk the same AccidentalStep sequence, so drawing
 * order and affected steps agree. They cap the count at seven, whereas the tonic lookups throw on
 * input outside their tables.
 */
#include "score/KeySignature.h"

#include <fmt/format.h>

#include <algorithm>

#include "score/ArgumentException.h"
#include "score/ModelLog.h"
#include "score/NoteUtils.h"

namespace melodeck {

namespace {
// Indexed by Fifths + 7: two flats read entry 5, which is 10 (B flat) here and 7 (G) in the minor
// table.
constexpr std::array<int, 15> kMajorTonic{11, 6, 1, 8, 3, 10, 5, 0, 7, 2, 9, 4, 11, 6, 1};
constexpr std::array<int, 15> kMinorTonic{8, 3, 10, 5, 0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10};
// Each semitone has one spelling as a major key: 1 gives seven sharps, 3 gives three flats.
constexpr std::array<int, 12> kSemitoneToFifth{0, 7, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};

// The n-th accidental's step: flats count from the front of the order, sharps from the back.
int AccidentalStep(bool sharps, int n) {
  // Needs n in 0..6. For n = 0 sharps read entry 6, step 3 (F), and flats entry 0, step 6 (B).
  return sharps ? KeySignature::fullAccidentalsOrder[6 - n] : KeySignature::fullAccidentalsOrder[n];
}

int AccidentalCount(int fifths) {
  // Widened before negating, because the smallest int has no positive counterpart.
  long long count = fifths > 0 ? fifths : -static_cast<long long>(fifths);
  return static_cast<int>(std::min(count, 7LL));
}
}  // namespace

std::string EnumName(KeySignatureMode mode) {
  switch (mode) {
    case KeySignatureMode::Major: return "Major";
    case KeySignatureMode::Minor: return "Minor";
  }
  return std::to_string(static_cast<int>(mode));
}

std::optional<std::vector<int>> KeySignature::GetAccidentalsOrder() const {
  if (Fifths == 0) return std::nullopt;
  bool sharps = Fifths > 0;
  int count = AccidentalCount(Fifths);
  std::vector<int> order;
  for (int n = 0; n < count; ++n) order.push_back(AccidentalStep(sharps, n));
  return order;
}

bool KeySignature::AffectsStep(int step) const {
  // Returns ahead of the range check, so an invalid step is logged only for keys with accidentals.
  if (Fifths == 0) return false;
  if (step < 0 || step > 6) {
    ModelLog::Error(
        fmt::format("Error: Tried to check if step {0} is affected by key signature with Fifths {1}!", step, Fifths));
    return false;
  }
  bool sharps = Fifths > 0;
  int count = AccidentalCount(Fifths);
  for (int n = 0; n < count; ++n) {
    if (AccidentalStep(sharps, n) == step) return true;
  }
  return false;
}

int KeySignature::SemitoneToFifth(int semitone) {
  if (semitone < 0 || semitone > 11) throw ArgumentException("SemitoneToFifth called with " + std::to_string(semitone));
  return kSemitoneToFifth[semitone];
}

int KeySignature::FifthsToSemitone() const {
  if (Fifths < -7 || Fifths > 7) throw ArgumentException("FifthsToSemitone called with " + std::to_string(Fifths));
  return Mode == KeySignatureMode::Minor ? kMinorTonic[Fifths + 7] : kMajorTonic[Fifths + 7];
}

int KeySignature::CalculateKeySignatureFifthsForTranspose(int initialSemitone, int value) {
  // The sum is widened against overflow. In C++ the remainder of a negative sum can be negative,
  // so Mod follows before the 0..11 lookup.
  int s = NoteUtils::Mod(static_cast<int>((static_cast<long long>(initialSemitone) + value) % 12), 12);
  int fifths = SemitoneToFifth(s);
  // Moving down swaps five or more sharps for flats: semitone 2 by -1 lands on 1, seven sharps,
  // which becomes 7 - 12 = -5.
  if (value < 0 && fifths >= 5) fifths -= 12;
  return fifths;
}

std::string KeySignature::ToString() const {
  return "[Mode: " + EnumName(Mode) + ", Fifths: " + std::to_string(Fifths) + "]";
}

}  // namespace melodeck
