#pragma once

#include <vector>

#include "io/musicxml/domain/DateTime.h"
#include "io/musicxml/domain/MeasureElement.h"
#include "io/musicxml/domain/MeasurePartWise.h"
#include "io/musicxml/domain/ScorePartWise.h"
#include "score/Score.h"

namespace melodeck::MusicXml {

// One conversion of a score into a part-wise document, with the state that runs through the whole
// export. Use a new object for every export.
class MusicXmlExport {
 public:
  explicit MusicXmlExport(int divisions) : divisions_(divisions) {}

  [[nodiscard]] Domain::ScorePartWise Export(const Score& score, const Domain::DateTime& encodingDate);

 private:
  void AddPartList(const Score& score, Domain::ScorePartWise& document);
  [[nodiscard]] Domain::MeasurePartWise ExportMeasure(const Part& part, bool isFirstPart, size_t j);
  static void AddAttributes(const Part& part, size_t j, int divisions, Domain::MeasurePartWise& xmlMeasure);
  void AddBarlines(const Staff& firstStaff, size_t j, Domain::MeasurePartWise& xmlMeasure);

  // Notes, beams and stems (MusicXmlExportNotes.cpp). staffNumber is 0 for a part of one staff.
  // Returns the summed durations of the staff's notes.
  [[nodiscard]] int AddNotes(const Measure& measure, int staffNumber, std::vector<Domain::MeasureElement>& elements) const;

  int divisions_;
  // The last repeat sign met was a start; true at the start of an export, and not reset per part.
  bool lastRepeatSignWasStart_ = true;
};

}  // namespace melodeck::MusicXml
