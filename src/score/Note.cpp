/*
 * Implements entries that are either plain or hold sub-notes, and hides the difference behind
 * GetNoteCount, GetNote and FindNote. Sub-notes are held by shared pointers, so copying goes
 * through CopyNotes to keep two entries from changing each other. AddToChord and SortChord keep
 * the highest pitch first, and the comparisons rely on that order because they match sub-notes by
 * position.
 */
#include "score/Note.h"

#include <algorithm>
#include <cstdint>

#include "score/ArgumentException.h"
#include "score/ArgumentOutOfRangeException.h"

namespace melodeck {

namespace {
// Throws for a missing note or pitch, so the chord methods can compare without further checks.
const Pitch& PitchOf(const NotePtr& note) {
  if (!note || !note->Pitch) throw ArgumentException("A chord note needs a pitch");
  return *note->Pitch;
}
}  // namespace

Note::Note(const Note& other)
    : Length(other.Length),
      Pitch(other.Pitch),
      IsRest(other.IsRest),
      IsEndOfTie(other.IsEndOfTie),
      IsStartOfTie(other.IsStartOfTie),
      IsEndOfSlur(other.IsEndOfSlur),
      IsStartOfSlur(other.IsStartOfSlur),
      ChordNotes(CopyNotes(other.ChordNotes)) {}

// Copies first because other may be one of this entry's own sub-notes, which replacing ChordNotes
// could destroy halfway through.
Note& Note::operator=(const Note& other) {
  if (this == &other) return *this;
  Note copy(other);
  Length = std::move(copy.Length);
  Pitch = copy.Pitch;
  IsRest = copy.IsRest;
  IsEndOfTie = copy.IsEndOfTie;
  IsStartOfTie = copy.IsStartOfTie;
  IsEndOfSlur = copy.IsEndOfSlur;
  IsStartOfSlur = copy.IsStartOfSlur;
  ChordNotes = std::move(copy.ChordNotes);
  return *this;
}

// A null pointer stays null at its position. Copy calls the copy constructor, which comes back
// here for nested sub-notes.
std::vector<NotePtr> Note::CopyNotes(const std::vector<NotePtr>& notes) {
  std::vector<NotePtr> copies;
  copies.reserve(notes.size());
  for (const NotePtr& note : notes) copies.push_back(note ? Copy(*note) : nullptr);
  return copies;
}

// Slurs move to the chord, and existingNote loses them; its ties stay on it as a sub-note. The
// result has one sub-note, so IsChord is true while GetNoteCount is 1.
NotePtr Note::CreateChordedNote(const NotePtr& existingNote) {
  if (!existingNote) throw ArgumentException("CreateChordedNote called without a note");
  auto chord = std::make_shared<Note>();
  chord->Length = existingNote->Length;
  chord->IsStartOfSlur = existingNote->IsStartOfSlur;
  chord->IsEndOfSlur = existingNote->IsEndOfSlur;
  existingNote->IsStartOfSlur = false;
  existingNote->IsEndOfSlur = false;
  chord->ChordNotes.push_back(existingNote);
  return chord;
}

void Note::AddToChord(const NotePtr& note) {
  const melodeck::Pitch& pitch = PitchOf(note);
  // An equal pitch goes after the one already there, and the lowest pitch goes to the end. The
  // place is right only if the chord is already sorted.
  auto it = std::find_if(ChordNotes.begin(), ChordNotes.end(),
                         [&](const NotePtr& sub) { return pitch.CompareTo(PitchOf(sub)) > 0; });
  ChordNotes.insert(it, note);
}

void Note::SortChord() {
  // Checks all pitches before sorting, since the comparison reads them unchecked; a throw leaves
  // the order as it was.
  for (const NotePtr& sub : ChordNotes) (void)PitchOf(sub);
  std::stable_sort(ChordNotes.begin(), ChordNotes.end(),
                   [](const NotePtr& a, const NotePtr& b) { return a->Pitch->CompareTo(*b->Pitch) > 0; });
}

void Note::RemoveFromChord(int indexInChord) {
  if (indexInChord < 0 || indexInChord >= static_cast<int>(ChordNotes.size())) {
    throw ArgumentOutOfRangeException("RemoveFromChord called with " + std::to_string(indexInChord));
  }
  ChordNotes.erase(ChordNotes.begin() + indexInChord);
}

int Note::GetNoteCount() const { return ChordNotes.size() >= 2 ? static_cast<int>(ChordNotes.size()) : 1; }

Note& Note::GetNote(int index) {
  if (!IsChord()) return *this;
  // A negative index becomes the size, so at() throws std::out_of_range for it just as for one
  // that is too large.
  return *ChordNotes.at(static_cast<size_t>(index < 0 ? ChordNotes.size() : static_cast<size_t>(index)));
}

const Note& Note::GetNote(int index) const { return const_cast<Note*>(this)->GetNote(index); }

Note* Note::NoteWithPitch(const melodeck::Pitch& pitch) {
  return FindNote([&](const Note& n) { return n.Pitch && *n.Pitch == pitch; });
}

// For a chord the filter sees only the sub-notes, not the entry itself. Null means that nothing
// matched.
Note* Note::FindNote(const std::function<bool(const Note&)>& filter) {
  if (IsChord()) {
    for (const NotePtr& sub : ChordNotes) {
      if (sub && filter(*sub)) return sub.get();
    }
    return nullptr;
  }
  return filter(*this) ? this : nullptr;
}

// Compares in order, so the same pitches sorted differently do not match. Two rests match, as
// neither has a pitch.
bool Note::HaveSamePitches(const Note& otherNote) const {
  if (IsChord() != otherNote.IsChord()) return false;
  if (IsChord()) {
    if (ChordNotes.size() != otherNote.ChordNotes.size()) return false;
    for (size_t i = 0; i < ChordNotes.size(); ++i) {
      if (ChordNotes[i]->Pitch != otherNote.ChordNotes[i]->Pitch) return false;
    }
    return true;
  }
  return Pitch == otherNote.Pitch;
}

// Each sub-note must start a tie that its counterpart at the same position ends at the same pitch.
// Two entries without sub-notes give true.
bool Note::IsChordFullyTiedTo(const Note& otherChord) const {
  if (ChordNotes.size() != otherChord.ChordNotes.size()) return false;
  for (size_t i = 0; i < ChordNotes.size(); ++i) {
    const Note& a = *ChordNotes[i];
    const Note& b = *otherChord.ChordNotes[i];
    if (!a.IsStartOfTie || !b.IsEndOfTie || a.Pitch != b.Pitch) return false;
  }
  return true;
}

void Note::SetLength(float value) {
  Length = melodeck::Length(value);
  for (const NotePtr& sub : ChordNotes) {
    if (sub) sub->Length = melodeck::Length(value);
  }
}

// The length stays, so the measure keeps its total time.
void Note::TransformToRest() {
  Pitch.reset();
  ChordNotes.clear();
  IsRest = true;
  IsEndOfTie = IsStartOfTie = IsEndOfSlur = IsStartOfSlur = false;
}

// Sub-notes are compared by value, not by pointer, so a copy equals its source.
bool Note::operator==(const Note& other) const {
  if (IsChord() != other.IsChord()) return false;
  if (IsChord()) {
    if (ChordNotes.size() != other.ChordNotes.size()) return false;
    for (size_t i = 0; i < ChordNotes.size(); ++i) {
      if (!(*ChordNotes[i] == *other.ChordNotes[i])) return false;
    }
  }
  return Length == other.Length && Pitch == other.Pitch && IsRest == other.IsRest &&
         IsEndOfTie == other.IsEndOfTie && IsStartOfTie == other.IsStartOfTie && IsEndOfSlur == other.IsEndOfSlur &&
         IsStartOfSlur == other.IsStartOfSlur;
}

// Uses the same fields as operator==, and a field added to one belongs in the other. Unsigned
// arithmetic lets overflow wrap. Each flag has its own bit: a rest that starts a tie gives 1 + 4 =
// 5.
int Note::GetHashCode() const {
  uint32_t h = static_cast<uint32_t>(Length.GetHashCode());
  h = h * 92821u + static_cast<uint32_t>(Pitch ? Pitch->GetHashCode() : 0);
  uint32_t flags = (IsRest ? 1u : 0u) | (IsEndOfTie ? 2u : 0u) | (IsStartOfTie ? 4u : 0u) | (IsEndOfSlur ? 8u : 0u) |
                   (IsStartOfSlur ? 16u : 0u);
  h = h * 92821u + flags;
  for (const NotePtr& sub : ChordNotes) h = h * 92821u + static_cast<uint32_t>(sub ? sub->GetHashCode() : 0);
  return static_cast<int>(h);
}

std::string Note::ToStringIndented(const std::string& indent) const {
  std::string text = indent + "Note: Length: " + Length.ToString() + "\n";
  if (Pitch) text += indent + "      " + Pitch->ToString() + "\n";
  if (IsRest) text += indent + "      IsRest\n";
  if (IsEndOfTie) text += indent + "      IsEndOfTie\n";
  if (IsStartOfTie) text += indent + "      IsStartOfTie\n";
  if (IsEndOfSlur) text += indent + "      IsEndOfSlur\n";
  if (IsStartOfSlur) text += indent + "      IsStartOfSlur\n";
  if (IsChord()) {
    text += indent + "      Chord [\n";
    for (const NotePtr& sub : ChordNotes) text += (sub ? sub->ToStringIndented(indent + "            ") : "null") + "\n";
    text += indent + "      ]\n";
  }
  return text;
}

}  // namespace melodeck
