#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace melodeck {

// A position in a staff: measure, entry in the measure and sub-note (-1 for the whole entry).
struct NoteIndex {
  int MeasureIndex = 0;
  int NoteIndexInMeasure = 0;
  int IndexInChord = -1;

  NoteIndex() = default;
  NoteIndex(int measureIndex, int noteIndexInMeasure, int indexInChord)
      : MeasureIndex(measureIndex), NoteIndexInMeasure(noteIndexInMeasure), IndexInChord(indexInChord) {}

  // Earlier measure, or same measure and earlier entry; the chord index is ignored.
  [[nodiscard]] bool ComesBefore(const NoteIndex& other) const {
    return MeasureIndex < other.MeasureIndex ||
           (MeasureIndex == other.MeasureIndex && NoteIndexInMeasure < other.NoteIndexInMeasure);
  }
  [[nodiscard]] bool IsSameBaseNote(const NoteIndex& other) const {
    return MeasureIndex == other.MeasureIndex && NoteIndexInMeasure == other.NoteIndexInMeasure;
  }
  [[nodiscard]] bool Equals(const NoteIndex& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const {
    return static_cast<int>((static_cast<unsigned>(MeasureIndex) * 92821u + static_cast<unsigned>(NoteIndexInMeasure)) *
                                92821u +
                            static_cast<unsigned>(IndexInChord));
  }
  [[nodiscard]] std::string ToString() const {
    std::string text = std::to_string(MeasureIndex) + ", " + std::to_string(NoteIndexInMeasure);
    if (IndexInChord != -1) text += ", " + std::to_string(IndexInChord);
    return text;
  }
  // The measure index of each note index, skipping consecutive repeats.
  [[nodiscard]] static std::vector<int> IterateMeasureIndexes(const std::vector<NoteIndex>& noteIndexes) {
    std::vector<int> measures;
    int last = -1;
    for (const NoteIndex& index : noteIndexes) {
      if (index.MeasureIndex != last) measures.push_back(last = index.MeasureIndex);
    }
    return measures;
  }

  bool operator==(const NoteIndex&) const = default;
};

}  // namespace melodeck

template <>
struct std::hash<melodeck::NoteIndex> {
  size_t operator()(const melodeck::NoteIndex& index) const noexcept { return static_cast<size_t>(index.GetHashCode()); }
};
