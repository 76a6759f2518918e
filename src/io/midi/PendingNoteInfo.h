#pragma once

#include <cstdint>

namespace melodeck {

// One piece of a MIDI note still to be written: the note-on at T0 lasting L ticks, less the ticks
// already written as earlier pieces (front) and those left for later pieces (back).
class PendingNoteInfo {
 public:
  int NoteNumber = 0;
  int64_t NoteTime = 0;
  int64_t NoteLength = 0;
  int64_t UsedLength = 0;
  int64_t UsedLengthFromEnd = 0;

  PendingNoteInfo(int noteNumber, int64_t noteTime, int64_t noteLength)
      : NoteNumber(noteNumber), NoteTime(noteTime), NoteLength(noteLength) {}

  [[nodiscard]] int64_t Time() const { return NoteTime + UsedLength; }
  [[nodiscard]] int64_t EndTime() const { return NoteTime + NoteLength - UsedLengthFromEnd; }
  [[nodiscard]] int64_t Length() const { return NoteLength - UsedLength - UsedLengthFromEnd; }
  // The piece continues an earlier piece.
  [[nodiscard]] bool IsEndOfTie() const { return UsedLength > 0; }
  // A later piece continues this one.
  [[nodiscard]] bool IsStartOfTie() const { return UsedLengthFromEnd > 0; }
};

}  // namespace melodeck
