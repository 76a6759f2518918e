#pragma once

#include <vector>

#include "io/musicxml/domain/MeasureBase.h"
#include "io/musicxml/domain/Note.h"
#include "io/musicxml/domain/ScorePart.h"
#include "io/musicxml/domain/ScorePartWise.h"
#include "io/musicxml/domain/ScoreTimeWise.h"
#include "score/Score.h"

namespace melodeck::MusicXml {

// One conversion of a document into a score, holding the position of the part and measure being
// converted. Use a new object for every import.
class MusicXmlImport {
 public:
  [[nodiscard]] ScorePtr Import(const Domain::ScoreBase& xmlScore);

 private:
  void ImportPartWise(const Domain::ScorePartWise& xmlScore, Score& score);
  void ImportTimeWise(const Domain::ScoreTimeWise& xmlScore, Score& score);
  [[nodiscard]] static PartPtr CreatePart(const Domain::ScorePart& scorePart);
  static void AddStaves(Part& part, const Domain::MeasureBase& firstMeasure);
  void ConvertMeasure(const Domain::MeasureBase& xmlMeasure, const Domain::MeasureBase* previousXmlMeasure, Part& part);
  static void FixBpms(Score& score);
  static void RepairTexts(Score& score);

  // Note placing (MusicXmlImportNotes.cpp).
  void ConvertNotes(const Domain::MeasureBase& xmlMeasure, Part& part);
  [[nodiscard]] static NotePtr ConvertNote(const Domain::Note& xmlNote, const Measure& measure, int divisions);
  static void ProcessMultipleDottedNotes(Measure& measure, const Domain::Note& xmlNote);
  // Writes the measure's last note as tied figures when no single figure lasts its value.
  static void SplitIntoTiedFigures(Measure& measure);

  int p_ = 0;
  int m_ = 0;
  int n_ = 0;
  // The divisions in force in each part, by position: 1 until the part's attributes give some.
  std::vector<int> divisions_;
};

}  // namespace melodeck::MusicXml
