#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "score/IndexRange.h"

namespace melodeck {

class MeasureObject;
class NoteObject;
class TupletObject;

// One tuplet sign per tuplet range, owned by its first note, drawn on the stem side just beyond
// the outermost stem tip or head.
class FiguresTupletizer {
 public:
  using NoteObjects = std::vector<engine::Ref<NoteObject>>;

  static void InstantiateTuplets(const NoteObjects& notes, const std::vector<IndexRange>& noteRanges);
  static TupletObject* InstantiateTuplet(const NoteObjects& noteObjects, IndexRange range);
  static void PositionTuplets(MeasureObject& measureObj, const std::vector<IndexRange>& noteRanges, bool allowInvert);

 private:
  static void calculateOutmostNoteObject(const NoteObjects& noteObjects, int startIndex, int endIndex, bool isTopmost,
                                         NoteObject*& outmostNoteObj, std::optional<float>& outmostPoint);
};

}  // namespace melodeck
