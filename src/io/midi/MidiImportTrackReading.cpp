/*
 * Turns the note-ons of a track into one line of notes and chords, each with the gap before it, in
 * quarter notes. Held notes wait as pending pieces, are cut wherever another note starts or a
 * shorter one ends, and continue as tied notes. Events must come in time order with their note
 * lengths already set. A separate step then works on the finished line and moves tiny gaps into
 * the notes before them.
 */
#include <algorithm>
#include <cmath>

#include "io/midi/MidiImportException.h"
#include "io/midi/MidiScoreImporter.h"

namespace melodeck {

namespace {

// Cuts a track's overlapping notes into one line of notes and chords. All pending pieces start
// at the same tick after each note-on: held notes are cut there, and the cut-off fronts written.
class TrackNoteReader {
 public:
  explicit TrackNoteReader(int ticksPerQuarterNote)
      : ticksPerQuarterNote_(ticksPerQuarterNote), minimumLength_(MidiScoreImporter::MinimumNoteLength(ticksPerQuarterNote)) {}

  // Good for one call per reader, since the result is moved out and the last written time is not
  // reset.
  MidiScoreImporter::TrackNotes Read(const std::vector<MidiEvent>& track) {
    std::vector<PendingNoteInfo> pending;
    std::vector<PendingNoteInfo> endingNow;
    for (const MidiEvent& event : track) {
      if (!event.IsNoteOn()) continue;
      if (!event.NoteLength) {
        // A note-on of velocity 0 ends a note, so it has no length of its own.
        if (event.Velocity() == 0) continue;
        throw MidiImportException("the note-on of note " + std::to_string(event.NoteNumber()) + " at tick " +
                                  std::to_string(event.AbsoluteTime) + " has no note-off");
      }
      if (*event.NoteLength <= minimumLength_) continue;
      const int64_t time = event.AbsoluteTime;
      endingNow.clear();
      // Every piece that has ended by now leaves, so none is stretched to this note-on.
      for (size_t i = pending.size(); i-- > 0;) {
        // Going backwards, an erase shifts only pieces already visited.
        if (pending[i].EndTime() <= time) {
          endingNow.push_back(pending[i]);
          pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      for (size_t i = pending.size(); i-- > 0;) {
        // A piece from 0 to 960 met by a note-on at 480 is cut in two: 0 to 480 is written now,
        // and 480 to 960 waits with the new note.
        if (pending[i].Time() < time) SlicePendingEvent(pending, i, endingNow, time - pending[i].Time());
      }
      if (pending.size() >= MidiScoreImporter::MaxNotesSoundingTogether) {
        throw MidiImportException("more than " + std::to_string(MidiScoreImporter::MaxNotesSoundingTogether) +
                                  " notes sound together at tick " + std::to_string(time));
      }
      pending.emplace_back(event.NoteNumber(), time, *event.NoteLength);
      // Empty when the new note starts with the pending ones, so notes struck at the same tick
      // gather and come out as a chord.
      AddPendingEvents(endingNow);
    }
    AddPendingEvents(pending);
    return std::move(result_);
  }

 private:
  // The first d ticks of piece j go to target; what is left of it stays unless it is too short.
  void SlicePendingEvent(std::vector<PendingNoteInfo>& pieces, size_t j, std::vector<PendingNoteInfo>& target,
                         int64_t d) const {
    // Copied before the piece changes. With a length of 960 and d = 480, the front gives up 480 at
    // its end and the rest 480 at its start.
    PendingNoteInfo front = pieces[j];
    front.UsedLengthFromEnd += pieces[j].Length() - d;
    target.push_back(front);
    pieces[j].UsedLength += d;
    if (pieces[j].Length() <= minimumLength_) pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
  }

  // Writes pieces that start together as chords from the earliest end on, the longer pieces
  // tied over into the next chord.
  void AddPendingEvents(std::vector<PendingNoteInfo>& pieces) {
    // Latest end first, so the piece that ends first is at the back, where it is cheap to remove.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const PendingNoteInfo& a, const PendingNoteInfo& b) { return a.EndTime() > b.EndTime(); });
    std::vector<PendingNoteInfo> group;
    while (!pieces.empty()) {
      group.assign(1, pieces.back());
      pieces.pop_back();
      // The group's first piece ends earliest, so no other is shorter. Pieces of 480 and 960 give
      // a chord of 480, then a single note of 480. A piece of equal length is left with 0 and
      // removed, which lets the outer loop finish.
      for (size_t j = pieces.size(); j-- > 0;) SlicePendingEvent(pieces, j, group, group.front().Length());
      ResolvePendingEvents(group);
    }
  }

  // All pieces of a group have the same start and length, so the first one supplies the time for
  // the whole chord.
  void ResolvePendingEvents(const std::vector<PendingNoteInfo>& group) {
    NotePtr entry = NoteOf(group.front());
    if (group.size() > 1) {
      entry = Note::CreateChordedNote(entry);
      for (size_t i = 1; i < group.size(); ++i) entry->AddToChord(NoteOf(group[i]));
    }
    result_.Notes.push_back(entry);
    // The gap before this entry, so both lists keep the same size. With 480 ticks per quarter, an
    // end at 480 and a start at 720 give 0.5.
    result_.Intervals.push_back(QuarterNotes(group.front().Time() - lastWrittenTime_));
    lastWrittenTime_ = group.front().EndTime();
  }

  NotePtr NoteOf(const PendingNoteInfo& piece) const {
    auto note = std::make_shared<Note>();
    // Pitch counts from 12 semitones higher than MIDI does, so note 60 becomes 48.
    note->Pitch = Pitch(piece.NoteNumber - 12);
    note->Length = Length(QuarterNotes(piece.Length()));
    note->IsStartOfTie = piece.IsStartOfTie();
    note->IsEndOfTie = piece.IsEndOfTie();
    return note;
  }

  [[nodiscard]] float QuarterNotes(int64_t ticks) const {
    return static_cast<float>(static_cast<double>(ticks) / ticksPerQuarterNote_);
  }

  int ticksPerQuarterNote_;
  int64_t minimumLength_;
  int64_t lastWrittenTime_ = 0;
  MidiScoreImporter::TrackNotes result_;
};

}  // namespace

int64_t MidiScoreImporter::MinimumNoteLength(int ticksPerQuarterNote) {
  // Rounded to a whole tick. Even if this comes to 0, the comparisons include equality, so pieces
  // of length 0 are still dropped.
  return static_cast<int64_t>(std::nearbyint(static_cast<float>(ticksPerQuarterNote) * MIN_NOTE_LENGTH));
}

MidiScoreImporter::TrackNotes MidiScoreImporter::ReadNotesAndIntervalsFromTrack(const std::vector<MidiEvent>& track,
                                                                              int ticksPerQuarterNote) {
  return TrackNoteReader(ticksPerQuarterNote).Read(track);
}

void MidiScoreImporter::AbsorbTimingNoise(TrackNotes& trackNotes) {
  auto& notes = trackNotes.Notes;
  auto& intervals = trackNotes.Intervals;
  if (notes.empty()) return;
  // Each note is paired with the gap after it, so the gap before the first note stays as it is.
  // What the note gains the gap loses, and later notes keep their start: a gap of two divisors and
  // a small remainder becomes exactly two.
  for (size_t i = 0; i + 1 < notes.size(); ++i) {
    const float remainder = std::fmod(intervals[i + 1], DIVISOR_FOR_SHORT_LENGTHS);
    if (remainder > 0.0f && remainder < MIN_NOTE_LENGTH) {
      notes[i]->SetLength(notes[i]->Length.Value + remainder);
      intervals[i + 1] -= remainder;
    }
  }
  // No gap follows the last note, so it is lengthened to the next multiple instead, and only when
  // less than the minimum note length is missing.
  Note& last = *notes.back();
  const float multiple = std::ceil(last.Length.Value / DIVISOR_FOR_SHORT_LENGTHS) * DIVISOR_FOR_SHORT_LENGTHS;
  const float shortfall = multiple - last.Length.Value;
  if (shortfall > 0.0f && shortfall < MIN_NOTE_LENGTH) last.SetLength(multiple);
}

}  // namespace melodeck
