#pragma once

#include <vector>

#include "score/Clef.h"
#include "score/Note.h"
#include "score/Pitch.h"
#include "sheet/SheetConfig.h"

namespace melodeck {

// Heights of pitches on a staff: y 0 on the middle line, one note spot per diatonic step, up positive.
class FiguresVerticalSpacer {
 public:
  // One height per rest (0) and per sounding note; a chord gives one per chord note in chord order.
  [[nodiscard]] static std::vector<float> GetOffsetsInY(const std::vector<NotePtr>& notes, const Clef& clef,
                                                        const SheetConfig& sheetConfig);
  // Appends the same heights to `out`.
  static void AppendOffsetsInY(const std::vector<NotePtr>& notes, const Clef& clef, const SheetConfig& sheetConfig,
                               std::vector<float>& out);
  [[nodiscard]] static float GetYForPitch(const Pitch& pitch, const Clef& clef, const SheetConfig& sheetConfig);
  // The heights of a key signature's accidentals (steps in drawing order), climbing and falling as the clef asks.
  [[nodiscard]] static std::vector<float> GetOffsetsInY_KeySignature(const std::vector<int>& noteSteps, const Clef& clef,
                                                                     const SheetConfig& sheetConfig);

 private:
  [[nodiscard]] static float getYForPitch(const Pitch& pitch, int toneOfMiddleNote, int octaveOfMiddleNote,
                                          const SheetConfig& sheetConfig);
};

}  // namespace melodeck
