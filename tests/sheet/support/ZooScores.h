/*
 * Builds scores from short literals, so that a test can write music almost as it reads. P turns a
 * name into a pitch, N, R and C wrap it into notes, rests and chords, and Tied and Slurred mark a
 * note and hand the same one back, so that calls nest. M collects the notes with their measure
 * settings, and MakeScore turns nested lists of M into parts and staves through Make.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "score/Score.h"

// Scores that show every kind of drawn element, for pictures and layout tests.
namespace sheet_test {

using melodeck::MeasurePtr;
using melodeck::NotePtr;

// "C4", "F#5", "Bb3", "Ebb4", "Cx5".
inline melodeck::Pitch P(const std::string& name) {
  static const std::string letters = "CDEFGAB";
  // C is step 0 and B is step 6; the name must start with one of these capitals.
  const int step = static_cast<int>(letters.find(name[0]));
  size_t i = 1;
  int alter = 0;
  // Signs add up, so "Ebb4" gives -2 and "Cx5" gives 2. Flats are a small b, which keeps them
  // apart from the note B.
  while (i < name.size() && (name[i] == '#' || name[i] == 'b' || name[i] == 'x')) {
    alter += name[i] == '#' ? 1 : name[i] == 'x' ? 2 : -1;
    ++i;
  }
  // What remains must be the octave number; std::stoi throws if it is absent.
  return {std::stoi(name.substr(i)), step, alter};
}

inline NotePtr N(float value, const std::string& pitch) {
  auto note = std::make_shared<melodeck::Note>();
  note->Length = melodeck::Length(value);
  note->Pitch = P(pitch);
  return note;
}

inline NotePtr R(float value) {
  auto note = std::make_shared<melodeck::Note>();
  note->Length = melodeck::Length(value);
  note->IsRest = true;
  return note;
}

inline NotePtr C(float value, std::initializer_list<const char*> pitches) {
  NotePtr chord;
  for (const char* name : pitches) {
    auto member = N(value, name);
    // The first pitch founds the chord and the rest join it. An empty list returns null.
    if (!chord) {
      chord = melodeck::Note::CreateChordedNote(member);
    } else {
      chord->AddToChord(member);
    }
  }
  return chord;
}

inline NotePtr Tied(NotePtr note, bool start, bool end) {
  // Ties are set on every member of a chord, whereas Slurred marks the outer note alone.
  for (int i = 0; i < note->GetNoteCount(); ++i) {
    note->GetNote(i).IsStartOfTie = start;
    note->GetNote(i).IsEndOfTie = end;
  }
  return note;
}

inline NotePtr Slurred(NotePtr note, bool start, bool end) {
  note->IsStartOfSlur = start;
  note->IsEndOfSlur = end;
  return note;
}

// Filled by position in braces, so the field order matters: {notes, clef, 1, 6, 8} means one sharp
// in 6/8.
struct M {
  std::vector<NotePtr> notes;
  melodeck::Clef clef{melodeck::ClefType::Treble, 0};
  int fifths = 0;
  int beats = 4, beat = 4;
  float bpm = 0;
  bool repeatStart = false, repeatEnd = false;
  int ending = 0;
};

inline MeasurePtr Make(const M& m) {
  auto measure = std::make_shared<melodeck::Measure>();
  measure->Clef = m.clef;
  measure->KeySignature = melodeck::KeySignature(melodeck::KeySignatureMode::Major, m.fifths);
  measure->TimeSignature = melodeck::TimeSignature(m.beats, m.beat);
  measure->Bpm = m.bpm;
  measure->HasRepeatStart = m.repeatStart;
  measure->HasRepeatEnd = m.repeatEnd;
  measure->RepeatEndingNumber = m.ending;
  measure->Notes = m.notes;
  return measure;
}

inline melodeck::ScorePtr MakeScore(const std::vector<std::pair<std::string, std::vector<std::vector<M>>>>& parts,
                                    const std::string& title = "", const std::string& author = "") {
  auto score = std::make_shared<melodeck::Score>();
  if (!title.empty()) score->Title = title;
  if (!author.empty()) score->Author = author;
  for (const auto& [name, staves] : parts) {
    auto part = std::make_shared<melodeck::Part>();
    part->Name = name;
    for (const auto& measures : staves) {
      auto staff = std::make_shared<melodeck::Staff>();
      for (const M& m : measures) staff->Measures.push_back(Make(m));
      part->Staves.push_back(staff);
    }
    score->Parts.push_back(part);
  }
  // Runs last, once all parts and their staves are attached.
  score->UpdateAllStavesList();
  return score;
}

// One staff of everything a single line of music can hold.
melodeck::ScorePtr MeasureZoo();
// Three parts, the second of two staves, with names and brackets.
melodeck::ScorePtr MultiStaffZoo();
// Forty measures of a melody over a bass line.
melodeck::ScorePtr FortyMeasures();

}  // namespace sheet_test
