/*
 * Splits note indexes into ranges in a single pass, keeping the current run as its first and last
 * index and closing it when the next index does not directly follow. The input is not sorted here,
 * so it must arrive in score order for neighbours to join.
 */
#include "sheet/ObjectGroupingUtils.h"

#include "sheet/MeasureObject.h"

namespace melodeck {

std::vector<NoteRange> ObjectGroupingUtils::IterateNoteGroups_SplitLines(const std::vector<NoteIndex>& noteIndexes,
                                                                        const std::vector<engine::Ref<MeasureObject>>& measureObjects) {
  std::vector<NoteRange> ranges;
  if (noteIndexes.empty()) return ranges;
  auto measureAt = [&](int index) -> const MeasureObject* {
    return index >= 0 && static_cast<size_t>(index) < measureObjects.size() ? measureObjects[static_cast<size_t>(index)].get() : nullptr;
  };
  auto follows = [&](const NoteIndex& e, const NoteIndex& x) {
    if (x.IndexInChord != -1) return false;
    if (x.MeasureIndex == e.MeasureIndex) return x.NoteIndexInMeasure == e.NoteIndexInMeasure + 1;
    // Across a bar line the run goes on only from the last note of one measure to the first of the
    // next, with both on the same line: after note 3 of a four-note measure 0 comes note 0 of
    // measure 1.
    if (x.MeasureIndex != e.MeasureIndex + 1 || x.NoteIndexInMeasure != 0) return false;
    const MeasureObject* em = measureAt(e.MeasureIndex);
    const MeasureObject* xm = measureAt(x.MeasureIndex);
    if (em == nullptr || xm == nullptr || em->IndexOfMeasureLine != xm->IndexOfMeasureLine) return false;
    return e.NoteIndexInMeasure == static_cast<int>(em->NoteObjects.size()) - 1;
  };
  NoteIndex s = noteIndexes.front(), e = s;
  for (size_t i = 1; i < noteIndexes.size(); ++i) {
    const NoteIndex& x = noteIndexes[i];
    if (follows(e, x)) {
      e = x;
      continue;
    }
    ranges.emplace_back(0, s, e);
    s = e = x;
  }
  ranges.emplace_back(0, s, e);
  return ranges;
}

}  // namespace melodeck
