/*
 * Turns pitches into staff heights by counting diatonic steps from the clef's middle note. The
 * public pitch functions look up that note's tone and octave and pass them to getYForPitch, while
 * key signatures take a path of their own, because their steps carry no octave and it has to be
 * worked out from the staff's range and the clef's drawing pattern.
 */
#include "sheet/FiguresVerticalSpacer.h"

#include "score/ClefTypeExtensions.h"

namespace melodeck {

float FiguresVerticalSpacer::getYForPitch(const Pitch& pitch, int toneOfMiddleNote, int octaveOfMiddleNote,
                                          const SheetConfig& sheetConfig) {
  const float h = sheetConfig.HeightOfNoteSpots();
  // An octave is seven steps. With h 0.5 and a middle note of step 6, octave 4, a pitch of step 2,
  // octave 5 gives 0.5 * -4 + 3.5 = 1.5, three spots up.
  return h * static_cast<float>(pitch.Step - toneOfMiddleNote) + h * 7.0f * static_cast<float>(pitch.Octave - octaveOfMiddleNote);
}

float FiguresVerticalSpacer::GetYForPitch(const Pitch& pitch, const Clef& clef, const SheetConfig& sheetConfig) {
  return getYForPitch(pitch, ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType), clef.OctaveOfMiddleNote(), sheetConfig);
}

void FiguresVerticalSpacer::AppendOffsetsInY(const std::vector<NotePtr>& notes, const Clef& clef,
                                             const SheetConfig& sheetConfig, std::vector<float>& out) {
  const int tone = ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType);
  const int octave = clef.OctaveOfMiddleNote();
  for (const NotePtr& note : notes) {
    if (note->IsRest) {
      out.push_back(0);
    } else if (note->IsChord()) {
      // A chord adds several entries, so indices in the output can run ahead of those in notes. A
      // member without a pitch still adds 0 to keep the places of the others.
      for (const NotePtr& member : note->ChordNotes) {
        out.push_back(member->Pitch ? getYForPitch(*member->Pitch, tone, octave, sheetConfig) : 0.0f);
      }
    } else {
      out.push_back(note->Pitch ? getYForPitch(*note->Pitch, tone, octave, sheetConfig) : 0.0f);
    }
  }
}

std::vector<float> FiguresVerticalSpacer::GetOffsetsInY(const std::vector<NotePtr>& notes, const Clef& clef,
                                                        const SheetConfig& sheetConfig) {
  std::vector<float> heights;
  // A lower bound, as chords may add more.
  heights.reserve(notes.size());
  AppendOffsetsInY(notes, clef, sheetConfig, heights);
  return heights;
}

std::vector<float> FiguresVerticalSpacer::GetOffsetsInY_KeySignature(const std::vector<int>& noteSteps, const Clef& clef,
                                                                     const SheetConfig& sheetConfig) {
  std::vector<float> heights;
  // The first step is read below, so an empty list has to leave here.
  if (noteSteps.empty()) return heights;
  const float h = sheetConfig.HeightOfNoteSpots();
  const int middle = ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType);
  // Flat signatures begin on step 6, so the first step alone tells which pattern applies.
  const std::array<int, 6> directions = noteSteps[0] == 6 ? ClefTypeExtensions::KeySignatureFlatOrder(clef.ClefType)
                                                          : ClefTypeExtensions::KeySignatureSharpOrder(clef.ClefType);
  auto base = [&](size_t i) { return h * static_cast<float>(noteSteps[i] - middle); };
  int octave = 0;
  bool placed = false;
  // The highest octave within four spots of the middle wins. Step 3 with middle 6 has base -3h, so
  // the first try gives 4h and is taken, though -3h would fit too.
  for (int tried : {1, 0, -1}) {
    float y = base(0) + 7.0f * h * static_cast<float>(tried);
    if (y >= -4.0f * h - 0.00001f && y <= 4.0f * h + 0.00001f) {
      octave = tried;
      heights.push_back(y);
      placed = true;
      break;
    }
  }
  if (!placed) heights.push_back(base(0) - 7.0f * h);
  for (size_t i = 1; i < noteSteps.size(); ++i) {
    // Past seven accidentals the pattern repeats its last direction.
    const int d = directions[std::min<size_t>(i - 1, directions.size() - 1)];
    // A climb to a smaller step number crosses into the next octave: with middle 6, going from
    // step 6 at 0 up to step 2 gives -4h + 7h = 3h. The tests on octave keep it between -1 and 1.
    if (d == 1 && octave <= 0 && noteSteps[i] < noteSteps[i - 1]) {
      ++octave;
    } else if (d == -1 && octave >= 0 && noteSteps[i] > noteSteps[i - 1]) {
      --octave;
    }
    heights.push_back(base(i) + 7.0f * h * static_cast<float>(octave));
  }
  return heights;
}

}  // namespace melodeck
