#pragma once

#include <string>

#include "engine/core/Component.h"
#include "score/Clef.h"
#include "score/KeySignature.h"
#include "score/Measure.h"
#include "score/TimeSignature.h"

namespace melodeck {

// A one-measure drawing of a staff inside a dialog: clef, key and time signature and the tempo
// over an empty measure, drawn from a tiny score of its own so that the open score is never
// touched. Callers replace the measure's clef or key signature and ask for a redraw.
class SheetPreview : public engine::Component {
 public:
  SheetPreview() { receivesUpdates_ = false; }

  // The framed area of a dialog's template that shows a preview, made the last child of `parent`.
  static SheetPreview* AddPreviewArea(engine::Transform& parent);

  std::string previewLayer = "Sheet 2";
  // The one measure of the preview score.
  MeasurePtr Measure;

  // From copies of the measure's clef, time and key signature and tempo.
  void CreatePreviewSheet(const melodeck::Measure& measure);
  void CreatePreviewSheet(const Clef& clef, const TimeSignature& timeSignature, const KeySignature& keySignature, float bpm);
  // Draws the preview again from Measure.
  void UpdatePreviewSheet();
};

}  // namespace melodeck
