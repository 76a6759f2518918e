#pragma once

#include <vector>

#include "score/Note.h"
#include "sheet/MeasureSecondaryElementsWidths.h"

namespace melodeck {

class MeasureObject;
class SheetConfig;

// Widths of a measure column: the room its notes ask for, and the room of its signs and bars.
class ScoreCalculations {
 public:
  // One staff: the room grows with a power of the duration. Several: linear in the duration, so
  // that equal times fall at equal x on every staff.
  static void CalculateDesiredWidthFromNotes(const SheetConfig& sheetConfig, const std::vector<MeasureObject*>& measuresColumn);
  static MeasureSecondaryElementsWidths CalculateSecondaryElementsWidths(
      const std::vector<std::vector<MeasureObject*>>& measureObjectsForEachStaff, int measureIndex, const SheetConfig& sheetConfig);
  [[nodiscard]] static float GetNoteVisualLengthForSingleStaff(const Note& note, const SheetConfig& sheetConfig);
  // The room, beyond the space before the notes, that the accidentals of a measure's first note
  // need so that they keep half that space clear of the bar, clef or signature before them.
  [[nodiscard]] static float CalculateFirstNoteLeadWidth(const MeasureObject& measureObj, const SheetConfig& sheetConfig);
};

}  // namespace melodeck
