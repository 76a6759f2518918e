/*
 * Gives a bar its value behaviour: deep copies, comparison, hash and text, along with the start
 * times of its entries and the making of a bar of rests. The notes are duplicated through
 * Note::CopyNotes, so editing a copied bar leaves the source alone. Start times are not stored but
 * summed from the entries' lengths at each call, so they follow an edit of Notes at once.
 */
#include "score/Measure.h"

#include <bit>
#include <cstdint>

#include "score/ArgumentOutOfRangeException.h"
#include "score/ModelText.h"

namespace melodeck {

Measure::Measure(const Measure& other)
    : Clef(other.Clef),
      KeySignature(other.KeySignature),
      TimeSignature(other.TimeSignature),
      Bpm(other.Bpm),
      HasRepeatStart(other.HasRepeatStart),
      HasRepeatEnd(other.HasRepeatEnd),
      RepeatEndingNumber(other.RepeatEndingNumber),
      Notes(Note::CopyNotes(other.Notes)) {}

Measure& Measure::operator=(const Measure& other) {
  if (this == &other) return *this;
  // The deep copy is complete before the first member changes, so an exception thrown while
  // copying the notes leaves this measure as it was.
  Measure copy(other);
  Clef = copy.Clef;
  KeySignature = copy.KeySignature;
  TimeSignature = copy.TimeSignature;
  Bpm = copy.Bpm;
  HasRepeatStart = copy.HasRepeatStart;
  HasRepeatEnd = copy.HasRepeatEnd;
  RepeatEndingNumber = copy.RepeatEndingNumber;
  Notes = std::move(copy.Notes);
  return *this;
}

std::vector<MeasurePtr> Measure::CopyMeasures(const std::vector<MeasurePtr>& measures) {
  std::vector<MeasurePtr> copies;
  copies.reserve(measures.size());
  // A null pointer stays null, so every copy keeps its source's position.
  for (const MeasurePtr& m : measures) copies.push_back(m ? Copy(*m) : nullptr);
  return copies;
}

MeasurePtr Measure::GenerateEmptyMeasure(const Measure& referenceMeasure) {
  auto measure = std::make_shared<Measure>();
  measure->TimeSignature = referenceMeasure.TimeSignature;
  measure->Clef = referenceMeasure.Clef;
  measure->KeySignature = referenceMeasure.KeySignature;
  measure->Bpm = referenceMeasure.Bpm;
  auto rest = std::make_shared<Note>();
  rest->IsRest = true;
  // A single rest first spans the whole bar, which needs the time signature set above; FixRests
  // then re-lays it.
  rest->Length = Length(measure->TimeSignature.Length());
  measure->Notes.push_back(rest);
  measure->FixRests(0, -1);
  return measure;
}

NotePtr& Measure::operator[](int index) {
  if (index < 0) throw ArgumentOutOfRangeException("Note index " + std::to_string(index));
  return Notes.at(static_cast<size_t>(index));
}

const NotePtr& Measure::operator[](int index) const { return const_cast<Measure&>(*this)[index]; }

// Index Count() is allowed and gives the total: with lengths 1, 0.5 and 0.5, index 2 gives 1.5 and
// index 3 gives 2. Each call adds up from the first entry again.
float Measure::CalculateTimeOfNoteAt(int noteIndex) const {
  if (noteIndex < 0 || noteIndex > Count()) {
    throw ArgumentOutOfRangeException("CalculateTimeOfNoteAt called with " + std::to_string(noteIndex));
  }
  float time = 0.0f;
  for (int i = 0; i < noteIndex; ++i) time += Notes[static_cast<size_t>(i)]->Length.Value;
  return time;
}

float Measure::ContentLength() const { return CalculateTimeOfNoteAt(Count()); }

// Notes are compared by value and in order, and neither list may hold a null entry. Bpm must match
// exactly, without Eps.
bool Measure::operator==(const Measure& other) const {
  if (Notes.size() != other.Notes.size()) return false;
  for (size_t i = 0; i < Notes.size(); ++i) {
    if (!(*Notes[i] == *other.Notes[i])) return false;
  }
  return TimeSignature == other.TimeSignature && Bpm == other.Bpm && HasRepeatStart == other.HasRepeatStart &&
         HasRepeatEnd == other.HasRepeatEnd && RepeatEndingNumber == other.RepeatEndingNumber &&
         Clef == other.Clef && KeySignature == other.KeySignature;
}

int Measure::GetHashCode() const {
  // Unsigned arithmetic wraps on overflow, where signed overflow would be undefined.
  uint32_t h = static_cast<uint32_t>(Clef.GetHashCode());
  h = h * 92821u + static_cast<uint32_t>(KeySignature.GetHashCode());
  h = h * 92821u + static_cast<uint32_t>(TimeSignature.GetHashCode());
  h = h * 92821u + std::bit_cast<uint32_t>(Bpm);
  // Start adds 1 and end adds 2, so the four combinations stay apart as 0 to 3.
  h = h * 92821u + (HasRepeatStart ? 1u : 0u) + (HasRepeatEnd ? 2u : 0u);
  h = h * 92821u + static_cast<uint32_t>(RepeatEndingNumber);
  for (const NotePtr& n : Notes) h = h * 92821u + static_cast<uint32_t>(n ? n->GetHashCode() : 0);
  return static_cast<int>(h);
}

std::string Measure::ToString() const {
  std::string text = "Measure [Bpm: " + ModelText::Float(Bpm) + ", TS: " + TimeSignature.ToString() +
                     ", Clef: " + Clef.ToString() + ", KS: " + KeySignature.ToString() + "]\n";
  if (HasRepeatStart) text += "HasRepeatStart\n";
  if (HasRepeatEnd) text += "HasRepeatEnd\n";
  if (RepeatEndingNumber != 0) text += "RepeatEndingNumber = " + std::to_string(RepeatEndingNumber) + "\n";
  text += "\n";
  for (size_t i = 0; i < Notes.size(); ++i) {
    if (i > 0) text += "\n";
    text += Notes[i] ? Notes[i]->ToString() : "null";
  }
  return text;
}

}  // namespace melodeck
