#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "score/BeamGroup.h"
#include "score/Clef.h"
#include "score/IndexRange.h"
#include "score/KeySignature.h"
#include "score/Note.h"
#include "score/TimeSignature.h"

namespace melodeck {

class Measure;
using MeasurePtr = std::shared_ptr<Measure>;

// One bar of one staff: its attributes and the entries that fill it exactly from start to end.
// Times inside a measure are quarter notes from its start. Copies are deep.
class Measure {
 public:
  // The time tolerance of all measure arithmetic.
  static constexpr float Eps = 1e-4f;

  melodeck::Clef Clef;
  melodeck::KeySignature KeySignature;
  melodeck::TimeSignature TimeSignature;
  // Quarter notes per minute.
  float Bpm = 0.0f;
  bool HasRepeatStart = false;
  bool HasRepeatEnd = false;
  // The repeat ending that begins here; 0 for none.
  int RepeatEndingNumber = 0;
  std::vector<NotePtr> Notes;

  using NoteCallback = std::function<void(int)>;

  Measure() = default;
  Measure(const Measure& other);
  Measure& operator=(const Measure& other);

  [[nodiscard]] static MeasurePtr Copy(const Measure& measure) { return std::make_shared<Measure>(measure); }
  [[nodiscard]] static std::vector<MeasurePtr> CopyMeasures(const std::vector<MeasurePtr>& measures);
  // The reference's attributes and tempo, no repeats, filled with rests on the beat grid.
  [[nodiscard]] static MeasurePtr GenerateEmptyMeasure(const Measure& referenceMeasure);

  // The entry at a position; an index outside the list throws std::out_of_range.
  [[nodiscard]] NotePtr& operator[](int index);
  [[nodiscard]] const NotePtr& operator[](int index) const;
  [[nodiscard]] int Count() const { return static_cast<int>(Notes.size()); }

  // The start time of an entry (index Count() gives the content's length).
  [[nodiscard]] float CalculateTimeOfNoteAt(int noteIndex) const;
  [[nodiscard]] float ContentLength() const;
  [[nodiscard]] bool CanReplaceAt(int index, const std::vector<NotePtr>& notesToAdd, int& nNotesToReplace,
                                  float& lengthOfNotesToInsert, float& lengthOfNotesToReplace) const;

  // Re-lays out every run of rests among the entries startIndex .. endIndex - 1 (-1: the end).
  bool FixRests(int startIndex, int endIndex);
  // Writes copies of the notes at a time, splitting the entry that spans it.
  bool ReplaceAtTime(float timeInMeasure, const std::vector<NotePtr>& notesToAdd, const NoteCallback& onReplaceNote = {});
  // Writes copies of the notes over the entries from index on; onReplaceNote gets each written index.
  bool ReplaceAt(int index, const std::vector<NotePtr>& notesToAdd, const NoteCallback& onReplaceNote = {},
                 int nNotesToReplace = -1, float lengthOfNotesToInsert = -1, float lengthOfNotesToReplace = -1);
  // Cuts the content at the barline or fills it up with rests.
  void FixOverflowsAndUnderflows();
  // Splits every entry longer than a whole into tied pieces.
  void FixLongNotes();

  // Appends the rests (no template) or tied pieces of the template for a span, on the beat grid.
  bool DivideTimeIntoNotes(float noteStartTime, float noteEndTime, std::vector<NotePtr>& notes,
                           const Note* noteTemplate) const;
  // Whether t is at the start of an interval of length i (times within Eps of a boundary count).
  [[nodiscard]] static bool IsTimeAtIntervalStart(float t, float i);
  [[nodiscard]] static float GetTimeToEndOfInterval(float t, float i);

  [[nodiscard]] std::vector<BeamGroup> CalculateBeams() const { return CalculateBeams(Notes, TimeSignature); }
  [[nodiscard]] static std::vector<BeamGroup> CalculateBeams(const std::vector<NotePtr>& notes,
                                                             const melodeck::TimeSignature& timeSignature);
  [[nodiscard]] std::vector<IndexRange> CalculateTuplets() const;
  [[nodiscard]] static int GetNBeams(LengthType type);
  [[nodiscard]] static bool IsApproximatelyPowerOfTwo(float value);

  [[nodiscard]] bool Equals(const Measure& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Measure& other) const;

 private:
  enum class FigureSplit { WhereUnwritten, Never };
  void AppendPieces(float length, std::vector<NotePtr>& notes, const Note* noteTemplate, FigureSplit split) const;
};

}  // namespace melodeck
