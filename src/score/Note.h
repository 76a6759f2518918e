#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "score/Length.h"
#include "score/Pitch.h"

namespace melodeck {

class Note;
// Notes are shared model objects: the sheet view, selections and tie bookkeeping refer to them.
using NotePtr = std::shared_ptr<Note>;

// One entry of a measure: a single note, a rest, or a chord (a pitchless entry whose sub-notes,
// highest pitch first, carry the pitches and ties). Copies are deep.
class Note {
 public:
  melodeck::Length Length;
  // None for a rest and for a chord.
  std::optional<melodeck::Pitch> Pitch;
  bool IsRest = false;
  bool IsEndOfTie = false;
  bool IsStartOfTie = false;
  bool IsEndOfSlur = false;
  bool IsStartOfSlur = false;
  std::vector<NotePtr> ChordNotes;

  Note() = default;
  // A deep copy: own length, pitch and copies of the sub-notes.
  Note(const Note& other);
  Note& operator=(const Note& other);

  [[nodiscard]] static NotePtr Copy(const Note& note) { return std::make_shared<Note>(note); }
  [[nodiscard]] static std::vector<NotePtr> CopyNotes(const std::vector<NotePtr>& notes);
  // A chord around existingNote itself (not a copy), taking over its slur flags.
  [[nodiscard]] static NotePtr CreateChordedNote(const NotePtr& existingNote);

  // Inserts before the first sub-note whose pitch it exceeds.
  void AddToChord(const NotePtr& note);
  void SortChord();
  void RemoveFromChord(int indexInChord);
  [[nodiscard]] bool IsChord() const { return !ChordNotes.empty(); }
  [[nodiscard]] int GetNoteCount() const;
  // The sub-note at index for a chord, else the entry itself whatever the index.
  [[nodiscard]] Note& GetNote(int index);
  [[nodiscard]] const Note& GetNote(int index) const;
  [[nodiscard]] Note* NoteWithPitch(const melodeck::Pitch& pitch);
  [[nodiscard]] Note* FindNote(const std::function<bool(const Note&)>& filter);
  [[nodiscard]] bool HaveSamePitches(const Note& otherNote) const;
  [[nodiscard]] bool IsChordFullyTiedTo(const Note& otherChord) const;

  // A new length of this value (nearest figure) for the entry and each sub-note.
  void SetLength(float value);
  void TransformToRest();

  [[nodiscard]] bool Equals(const Note& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const { return ToStringIndented(""); }
  [[nodiscard]] std::string ToStringIndented(const std::string& indent) const;

  // Value of the length, pitch, flags and sub-notes; the figure is not compared.
  bool operator==(const Note& other) const;
};

}  // namespace melodeck
