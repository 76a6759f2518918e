#pragma once

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editing/contextmenu/ContextMenuActions.h"
#include "editing/support/EditingScores.h"
#include "editing/support/EditorFixture.h"
#include "score/support/ScoreBuilders.h"

namespace contextmenu_test {

// A score written compactly: staves on lines, measures between bars, each entry its pitch (or r
// for a rest, a chord in brackets) and its length; repeats as |: and :|, an ending's number as [n].
inline std::string Pitch(const melodeck::Note& note) {
  static const char* kSteps = "CDEFGAB";
  if (!note.Pitch) return "?";
  std::string text(1, kSteps[((note.Pitch->Step % 7) + 7) % 7]);
  for (int a = 0; a < note.Pitch->Alter; ++a) text += "#";
  for (int a = 0; a > note.Pitch->Alter; --a) text += "b";
  return text + std::to_string(note.Pitch->Octave);
}

// q, h, w, e for quarters, halves, wholes and eighths; other lengths as numbers of quarters.
inline std::string Length(float value) {
  for (auto [length, name] : {std::pair{1.0f, "q"}, {2.0f, "h"}, {4.0f, "w"}, {0.5f, "e"}, {3.0f, "h."}}) {
    if (std::abs(value - length) < 1e-4f) return name;
  }
  std::ostringstream out;
  out << value;
  return out.str();
}

inline std::string Written(const melodeck::Score& score) {
  std::string text;
  for (size_t s = 0; s < score.AllStaves.size(); ++s) {
    if (s > 0) text += "\n";
    const auto& measures = score.AllStaves[s]->Measures;
    for (size_t m = 0; m < measures.size(); ++m) {
      const melodeck::Measure& measure = *measures[m];
      text += m == 0 ? "" : " | ";
      if (measure.HasRepeatStart) text += "|: ";
      if (measure.RepeatEndingNumber > 0) text += "[" + std::to_string(measure.RepeatEndingNumber) + "] ";
      for (size_t n = 0; n < measure.Notes.size(); ++n) {
        const melodeck::Note& note = *measure.Notes[n];
        if (n > 0) text += " ";
        if (note.IsRest) {
          text += "r";
        } else if (note.IsChord()) {
          text += "[";
          for (int k = 0; k < note.GetNoteCount(); ++k) text += (k > 0 ? " " : "") + Pitch(note.GetNote(k));
          text += "]";
        } else {
          text += Pitch(note);
        }
        text += Length(note.Length.Value);
        if (note.IsStartOfTie) text += "~";
      }
      if (measure.HasRepeatEnd) text += " :|";
    }
  }
  return text;
}

// A selection written as staff:(measure,note[,member]) entries.
inline std::string Written(const std::vector<std::vector<melodeck::NoteIndex>>& selection) {
  std::string text;
  for (size_t s = 0; s < selection.size(); ++s) {
    for (const auto& entry : selection[s]) {
      if (!text.empty()) text += " ";
      text += std::to_string(s) + ":(" + std::to_string(entry.MeasureIndex) + "," + std::to_string(entry.NoteIndexInMeasure);
      if (entry.IndexInChord >= 0) text += "," + std::to_string(entry.IndexInChord);
      text += ")";
    }
  }
  return text;
}

inline std::string Written(const melodeck::GlobalNoteIndex& cursor) {
  return std::to_string(cursor.StaffIndexInScore) + ":(" + std::to_string(cursor.MeasureIndex) + "," +
         std::to_string(cursor.NoteIndexInMeasure) + (cursor.IndexInChord >= 0 ? "," + std::to_string(cursor.IndexInChord) : "") +
         ")";
}

// Two staves of four 4/4 measures: the upper one with a chord and a rest in measure 1.
inline melodeck::ScorePtr Duo() {
  using score_test::MakeChord;
  using score_test::MakeNote;
  using score_test::MakeRest;
  auto upper = editing_test::QuarterStaff(4);
  upper->Measures[1]->Notes = {MakeChord(2, {melodeck::Pitch(4, 4, 0), melodeck::Pitch(4, 2, 0), melodeck::Pitch(4, 0, 0)}),
                               MakeNote(1, melodeck::Pitch(4, 1, 0)), MakeRest(1)};
  auto lower = editing_test::QuarterStaff(4);
  return editing_test::ScoreOf({upper, lower});
}

// The score with a repeat section over measures first to last on every staff.
inline melodeck::ScorePtr WithSection(melodeck::ScorePtr score, int first, int last) {
  for (auto& staff : score->AllStaves) {
    staff->Measures[static_cast<size_t>(first)]->HasRepeatStart = true;
    staff->Measures[static_cast<size_t>(last)]->HasRepeatEnd = true;
  }
  return score;
}

// The score with an ending numbered 1 over `measure` on every staff.
inline melodeck::ScorePtr WithEnding(melodeck::ScorePtr score, int measure) {
  for (auto& staff : score->AllStaves) staff->Measures[static_cast<size_t>(measure)]->RepeatEndingNumber = 1;
  return score;
}

}  // namespace contextmenu_test
