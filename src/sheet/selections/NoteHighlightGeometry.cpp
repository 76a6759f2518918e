/*
 * Computes widths and centres of selection highlight bars from plain numbers, without touching
 * drawn objects. One staff gets an exact bar between two world edges; several staves get one
 * estimated segment per line of music, in measure-local units.
 */
#include "sheet/selections/NoteHighlightGeometry.h"

#include "score/Measure.h"

namespace melodeck {

NoteHighlightGeometry::BarPlacement NoteHighlightGeometry::SingleStaffBar(float leftWorldX, float rightWorldX,
                                                                          float scoreScaleX, float firstNoteScaleX) {
  const float span = rightWorldX - leftWorldX;
  // Edges 10 and 20 with score scale 2 and note scale 1 give width 5 and centre 15 - 2 * 7 = 1.
  return {span / scoreScaleX, leftWorldX + span * 0.5f - scoreScaleX * (firstNoteScaleX + 6.0f)};
}

float NoteHighlightGeometry::ChordLeftEdgeShift(float firstNoteScaleX, float chordWorldScaleX,
                                                float firstMemberBodyScaleX) {
  return firstNoteScaleX * (chordWorldScaleX * -0.3f) * 0.85f * firstMemberBodyScaleX;
}

std::vector<NotesHighlightInfo> NoteHighlightGeometry::MultiStaffSegments(
    const SelectionArea& block, const Staff& firstStaff,
    const std::function<MeasureHighlightGeometry(int measureIndex)>& measureAt) {
  std::vector<NotesHighlightInfo> segments;
  const int startMeasure = block.StartMeasureIndex;
  // Eps keeps a block that ends exactly on a barline from taking in the next measure.
  const float blockEnd = block.StartTime + block.Duration - Measure::Eps;
  const int measureCount = static_cast<int>(firstStaff.Measures.size());
  if (blockEnd <= 0.0f || startMeasure < 0 || startMeasure >= measureCount) return segments;

  int lastMeasure = startMeasure - 1;
  float covered = 0.0f;
  while (lastMeasure + 1 < measureCount && covered < blockEnd) {
    ++lastMeasure;
    covered += firstStaff[lastMeasure]->TimeSignature.Length();
  }
  if (lastMeasure < startMeasure) return segments;

  const MeasureHighlightGeometry first = measureAt(startMeasure);
  float x = first.FirstNoteLocalX;
  float q = first.FirstNoteScaleX;
  const float firstSpacing = first.FirstNoteSpacing();
  float width = 0.0f;
  int included = 0;
  int segmentStart = startMeasure;
  bool offsetByStartTime = block.StartTime > 0.0f;
  float lengthsBefore = 0.0f;

  MeasureHighlightGeometry current = first;
  for (int h = startMeasure; h <= lastMeasure; ++h) {
    if (h > startMeasure) current = measureAt(h);
    const float measureLength = firstStaff[h]->TimeSignature.Length();
    const float spacing = current.FirstNoteSpacing();
    float duration = measureLength;
    if (h == startMeasure) {
      // The first measure counts from StartTime, and the last one takes what remains. In measures
      // of length 4, a block with start 2 and duration 6 gives 2, then 6 - (4 - 2) = 4.
      duration = block.StartTime + block.Duration < measureLength + Measure::Eps ? block.Duration
                                                                                 : measureLength - block.StartTime;
    } else if (h == lastMeasure) {
      duration = block.Duration - (lengthsBefore - block.StartTime);
    }
    lengthsBefore += measureLength;
    if (h > startMeasure && current.IndexInMeasureLine != 0) {
      // Inside a line the bar also crosses the gap from the measure's left edge to its first note:
      // a highlight 10 wide with the note at -4 adds 1.
      width += current.FirstNoteLocalX + current.HighlightWidth * 0.5f;
    }
    width += spacing * duration / current.FirstNoteLength;
    ++included;

    // The last measure is tested first, so measureAt is not asked beyond the block.
    const bool lineEnds = h == lastMeasure || measureAt(h + 1).IndexOfMeasureLine != current.IndexOfMeasureLine;
    if (!lineEnds) continue;
    // Only the first segment is moved by the start time; later ones begin at their line's first
    // note.
    const float x0 = offsetByStartTime ? x + firstSpacing * block.StartTime / first.FirstNoteLength : x;
    segments.push_back({width, x0 - (q + 6.0f) + width * 0.5f, segmentStart, included});
    if (h < lastMeasure) {
      const MeasureHighlightGeometry next = measureAt(h + 1);
      x = next.FirstNoteLocalX;
      q = next.FirstNoteScaleX;
      width = 0.0f;
      included = 0;
      segmentStart = h + 1;
      offsetByStartTime = false;
    }
  }
  return segments;
}

}  // namespace melodeck
