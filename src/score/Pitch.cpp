/*
 * Converts a written pitch to and from plain numbers, and orders, hashes and prints it.
 * Sound-based operations go through ToTotalSemitones, which needs Step in 0..6 and throws
 * otherwise, so a pitch whose Step has run past the octave must go through NormalizePitch first.
 * Sums are formed in 64 bits and narrowed by Checked, which throws instead of wrapping.
 */
#include "score/Pitch.h"

#include <cmath>
#include <cstdint>

#include "score/ArgumentOutOfRangeException.h"
#include "score/NoteUtils.h"

namespace melodeck {

namespace {
int Checked(int64_t value) {
  if (value < INT32_MIN || value > INT32_MAX) throw ArgumentOutOfRangeException("Pitch out of range");
  return static_cast<int>(value);
}
}  // namespace

Pitch::Pitch(int index) {
  Octave = NoteUtils::IndexToOctave(index);
  int semitone = NoteUtils::IndexToSemitone(index);
  Step = NoteUtils::SemitoneToTone(semitone);
  // The alteration is what the letter step leaves over, 0 or 1: index 49 gives octave 4, semitone
  // 1, step 0, alter 1.
  Alter = semitone - NoteUtils::ToneToSemitone(Step);
}

void Pitch::NormalizePitch() {
  // The octave must be updated before Step is reduced, since it is derived from the old Step:
  // octave 4, step -1 becomes octave 3, step 6.
  Octave = Checked(int64_t{Octave} + NoteUtils::FloorDiv(Step, NoteUtils::TonesInOctave));
  Step = NoteUtils::Mod(Step, NoteUtils::TonesInOctave);
}

void Pitch::SimplifyPitch() { *this = Pitch(ToTotalSemitones()); }

int Pitch::ToTotalSemitones() const {
  return Checked(int64_t{Octave} * NoteUtils::SemitonesInOctave + NoteUtils::ToneToSemitone(Step) + Alter);
}

int Pitch::ToTotalStep() const { return Checked(int64_t{Octave} * 7 + Step); }

float Pitch::GetFrequency() const {
  // Index 57 is octave 4, step 5 (4 * 12 + 9), the 440 Hz reference; every 12 semitones double the
  // frequency.
  return static_cast<float>(440.0 * std::pow(2.0, (ToTotalSemitones() - 57) / 12.0));
}

// Pitches that sound the same are still told apart, so 0 comes back only for identical fields: C
// sharp and D flat of one octave tie on semitones and differ by step, 0 - 1 = -1.
int Pitch::CompareTo(const Pitch& other) const {
  int d = ToTotalSemitones() - other.ToTotalSemitones();
  if (d != 0) return d;
  if (Octave != other.Octave) return Octave - other.Octave;
  if (Step != other.Step) return Step - other.Step;
  return Alter - other.Alter;
}

int Pitch::GetHashCode() const {
  // Unsigned arithmetic lets the products wrap, where signed overflow would be undefined.
  uint32_t h = static_cast<uint32_t>(Octave);
  h = h * 92821u + static_cast<uint32_t>(Step);
  h = h * 92821u + static_cast<uint32_t>(Alter);
  return static_cast<int>(h);
}

int Pitch::SpecialHashCode(const Pitch& pitch) {
  // Alter is left out on purpose of the key: pitches that differ only in alteration get the same
  // value.
  uint32_t h = static_cast<uint32_t>(pitch.Octave) * 92821u + static_cast<uint32_t>(pitch.Step) + 25803449u;
  return static_cast<int>(h);
}

std::string Pitch::ToString() const {
  return "Octave = " + std::to_string(Octave) + " Step = " + std::to_string(Step) + " Alter = " +
         std::to_string(Alter);
}

}  // namespace melodeck
