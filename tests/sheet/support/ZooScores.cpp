#include "ZooScores.h"

namespace sheet_test {

using melodeck::Clef;
using melodeck::ClefType;

namespace {
const float T = 1.0f / 3.0f;  // a triplet eighth

std::vector<NotePtr> Eighths(std::initializer_list<const char*> pitches) {
  std::vector<NotePtr> notes;
  for (const char* p : pitches) notes.push_back(N(0.5f, p));
  return notes;
}
}  // namespace

melodeck::ScorePtr MeasureZoo() {
  std::vector<M> m;
  // Note values with stems up and down, and a whole note.
  m.push_back({{N(4, "G4")}, Clef(ClefType::Treble, 0), 0, 4, 4, 96});
  m.push_back({{N(2, "A4"), N(2, "D5")}});
  m.push_back({{N(1, "E4"), N(1, "C5"), N(0.5f, "F4"), N(0.5f, "B5"), R(1)}});
  m.push_back({{N(0.25f, "G4"), R(0.25f), N(0.125f, "A5"), R(0.125f), N(0.0625f, "D4"), R(0.0625f), R(0.125f),
                R(0.5f), R(0.5f), R(2)}});
  // Beams: below the middle line up, above it down, sixteenths, dotted rhythms both ways.
  m.push_back({Eighths({"E4", "G4", "B4", "D5", "F5", "A5", "C6", "A5"})});
  m.push_back({{N(0.25f, "C5"), N(0.25f, "D5"), N(0.25f, "E5"), N(0.25f, "F5"), N(0.75f, "G4"), N(0.25f, "A4"),
                N(0.25f, "B4"), N(0.75f, "C5"), N(1, "D5")}});
  // Triplets over and under, a dotted quarter and its eighth.
  m.push_back({{N(T, "E4"), N(T, "F4"), N(T, "G4"), N(T, "A5"), N(T, "B5"), N(T, "G5"), N(1.5f, "C5"), N(0.5f, "E5")}});
  // Chords: a triad, seconds on both stem sides, a cluster, a dotted chord of a second.
  m.push_back({{C(1, {"C4", "E4", "G4"}), C(1, {"F4", "G4", "B4"}), C(1, {"A5", "B5", "C6"}), C(0.5f, {"E5", "F5"}),
                C(0.5f, {"D4", "E4"})}});
  m.push_back({{C(1.5f, {"G4", "B4", "D5"}), C(0.5f, {"F4", "G4"}), C(2, {"E5", "F5", "A5"})}});
  // Accidentals and their memory, ledger lines above and below.
  m.push_back({{N(1, "F#4"), N(1, "F4"), N(1, "Bb4"), N(0.5f, "Bb4"), N(0.5f, "B4")}});
  // A slur and a tie into the next measure, over the line break of a 2000-wide sheet.
  m.push_back({{N(1, "C6"), N(1, "E6"), Slurred(N(1, "A3"), true, false), Tied(N(1, "G4"), true, false)}});
  // Ties within a measure and into the next, a slur, repeats with two endings.
  m.push_back({{Slurred(Tied(N(2, "G4"), true, true), false, true), Tied(N(1, "G4"), false, true), Slurred(N(0.5f, "A4"), true, false),
                Slurred(N(0.5f, "C5"), false, true)},
               Clef(ClefType::Treble, 0), 0, 4, 4, 0, true});
  m.push_back({{Tied(C(2, {"C5", "E5"}), true, false), Tied(C(2, {"C5", "E5"}), false, true)}, Clef(ClefType::Treble, 0), 0, 4, 4,
               0, false, false, 1});
  m.push_back({{N(1, "D5"), N(1, "B4"), N(2, "G4")}, Clef(ClefType::Treble, 0), 0, 4, 4, 0, false, true, 1});
  m.push_back({{N(4, "C5")}, Clef(ClefType::Treble, 0), 0, 4, 4, 0, false, false, 2});
  // Keys of seven sharps and seven flats, and back to none.
  m.push_back({{N(2, "F#5"), N(2, "C#5")}, Clef(ClefType::Treble, 0), 7});
  m.push_back({{N(2, "Bb4"), N(2, "Eb5")}, Clef(ClefType::Treble, 0), -7});
  m.push_back({{N(4, "C5")}, Clef(ClefType::Treble, 0), 0});
  // Clefs: bass, alto, tenor, the octave-down treble; a time signature change.
  m.push_back({{N(1, "G2"), N(1, "B2"), N(1, "D3"), N(1, "F3")}, Clef(ClefType::Bass, 0), 2});
  m.push_back({{N(1, "C4"), N(1, "E4"), N(1, "G4"), R(1)}, Clef(ClefType::Alto, 0), -3});
  m.push_back({{N(1, "A3"), N(1, "C4"), N(1, "E4")}, Clef(ClefType::Tenor, 0), -3, 3, 4});
  m.push_back({{N(1.5f, "G3"), N(1.5f, "B3")}, Clef(ClefType::Treble, -1), 1, 6, 8});
  m.push_back({{Tied(N(1.5f, "D4"), true, false), Tied(N(0.5f, "D4"), false, true), N(0.5f, "E4"), N(0.5f, "F#4")},
               Clef(ClefType::Treble, -1), 1, 6, 8});
  m.push_back({{N(3, "G3")}, Clef(ClefType::Treble, -1), 1, 6, 8});
  return MakeScore({{"", {m}}}, "Measure Zoo", "Melodeck");
}

melodeck::ScorePtr MultiStaffZoo() {
  std::vector<M> flute, right, left, cello;
  for (int i = 0; i < 6; ++i) {
    const bool odd = i % 2 == 1;
    flute.push_back({odd ? Eighths({"E5", "D5", "C5", "B4", "A4", "B4", "C5", "D5"})
                         : std::vector<NotePtr>{N(1.5f, "G5"), N(0.5f, "F5"), N(2, "E5")},
                     Clef(ClefType::Treble, 0), 1, 4, 4, i == 0 ? 88.0f : 0.0f});
    right.push_back({{C(1, {"G4", "B4", "D5"}), C(1, {"A4", "C5"}), C(2, {"F#4", "A4", "D5"})}, Clef(ClefType::Treble, 0), 1});
    left.push_back({{N(2, "G2"), N(0.5f, "D3"), N(0.5f, "B2"), N(0.5f, "G2"), N(0.5f, "D3")}, Clef(ClefType::Bass, 0), 1});
    cello.push_back({{N(odd ? 4.0f : 2.0f, "G3"), odd ? R(0.0f) : N(2, "D3")}, Clef(ClefType::Bass, 0), 1});
    if (odd) cello.back().notes.pop_back();
  }
  return MakeScore({{"Flute", {flute}}, {"Piano", {right, left}}, {"Violoncello", {cello}}}, "Staves and Parts", "Melodeck");
}

melodeck::ScorePtr FortyMeasures() {
  static const char* melody[] = {"E5", "D5", "C5", "D5", "E5", "E5", "E5", "D5", "D5", "D5", "E5", "G5", "G5", "E5", "D5", "C5"};
  static const char* bass[] = {"C3", "G2", "A2", "E2", "F2", "C3", "F2", "G2"};
  std::vector<M> upper, lower;
  for (int i = 0; i < 40; ++i) {
    std::vector<NotePtr> notes;
    if (i % 4 == 3) {
      notes = {N(2, melody[(i * 3) % 16]), R(1), N(0.5f, melody[(i + 5) % 16]), N(0.5f, melody[(i + 6) % 16])};
    } else if (i % 4 == 1) {
      notes = Eighths({melody[i % 16], melody[(i + 1) % 16], melody[(i + 2) % 16], melody[(i + 3) % 16]});
      notes.push_back(N(1, melody[(i + 4) % 16]));
      notes.push_back(N(1, melody[(i + 5) % 16]));
    } else {
      for (int k = 0; k < 4; ++k) notes.push_back(N(1, melody[(i * 4 + k) % 16]));
    }
    if (i % 8 == 6) notes = {Tied(N(4, "C5"), true, false)};
    if (i % 8 == 7) notes = {Tied(N(2, "C5"), false, true), N(2, "G4")};
    upper.push_back({notes, Clef(ClefType::Treble, 0), 0, 4, 4, i == 0 ? 112.0f : 0.0f});
    const char* root = bass[i % 8];
    lower.push_back({{N(2, root), C(2, {"E3", "G3"})}, Clef(ClefType::Bass, 0)});
  }
  return MakeScore({{"Piano", {upper, lower}}}, "Forty Measures", "Melodeck");
}

}  // namespace sheet_test
