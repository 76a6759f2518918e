#pragma once

#include <functional>

namespace melodeck {

// Widths of a measure column's start bar, clef, key signature, time signature and end bar, the
// room an accidental on a first note needs before it, and their total with the space around the
// notes; every measure of a column carries the same value.
struct MeasureSecondaryElementsWidths {
  float StartBarWidth = 0;
  float ClefWidth = 0;
  float KeySignatureWidth = 0;
  float SpaceAfterKeySignature = 0;
  float TimeSignatureWidth = 0;
  float EndBarWidth = 0;
  float FirstNoteLeadWidth = 0;
  float TotalWidth = 0;

  bool operator==(const MeasureSecondaryElementsWidths&) const = default;
  [[nodiscard]] size_t GetHashCode() const {
    size_t h = 0;
    for (float v : {StartBarWidth, ClefWidth, KeySignatureWidth, SpaceAfterKeySignature, TimeSignatureWidth, EndBarWidth,
                    FirstNoteLeadWidth, TotalWidth}) {
      h = h * 31 + std::hash<float>{}(v);
    }
    return h;
  }
};

}  // namespace melodeck
