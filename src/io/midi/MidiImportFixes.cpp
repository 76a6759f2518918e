/*
 * Tidies an imported score in place, with two independent passes over its staves. One lays out
 * rests, respells single notes to suit the key and then matches the spelling of tied notes. The
 * other removes rests that are too short and gives their time to a neighbour, so each measure
 * keeps its total length.
 */
#include <map>

#include "io/midi/MidiScoreImporter.h"

namespace melodeck {

namespace {
// In a flat key C sharp becomes D flat, in a sharp key D flat becomes C sharp. The sound stays the
// same only because the two steps are a whole tone apart.
void RespellByKey(Pitch& pitch, int fifths) {
  if (fifths < 0 && pitch.Alter > 0) {
    pitch.Step += 1;
    pitch.NormalizePitch();
    pitch.Alter = -1;
  } else if (fifths > 0 && pitch.Alter < 0) {
    pitch.Step -= 1;
    pitch.NormalizePitch();
    pitch.Alter = 1;
  }
}

// The notes a tie joins keep the spelling of the first: a chord's notes are not respelled, so a
// single note tied to a chord note (or across a key change) would otherwise lose its tie.
void SpellTiesLikeTheirStart(Staff& staff) {
  // Keyed by sounding semitone, so C sharp and D flat find each other.
  std::map<int, Pitch> openTies;
  for (const MeasurePtr& measure : staff.Measures) {
    for (const NotePtr& entry : measure->Notes) {
      for (int k = 0; k < entry->GetNoteCount(); ++k) {
        Note& sounding = entry->GetNote(k);
        if (!sounding.Pitch) continue;
        const int semitones = sounding.Pitch->ToTotalSemitones();
        auto open = openTies.find(semitones);
        // A note in the middle of a tie takes the first spelling here and opens the tie again with
        // it below, so the spelling runs through the whole chain.
        if (sounding.IsEndOfTie && open != openTies.end()) {
          sounding.Pitch = open->second;
          openTies.erase(open);
        }
        if (sounding.IsStartOfTie) openTies.insert_or_assign(semitones, *sounding.Pitch);
      }
    }
  }
}
}  // namespace

void MidiScoreImporter::FixScore(Score& score) {
  for (const StaffPtr& staff : score.AllStaves) {
    for (const MeasurePtr& measure : staff->Measures) {
      measure->FixRests(0, -1);
      const int fifths = measure->KeySignature.Fifths;
      if (fifths == 0) continue;
      for (const NotePtr& note : measure->Notes) {
        if (note->Pitch && !note->IsChord()) RespellByKey(*note->Pitch, fifths);
      }
    }
    // Runs once the whole staff is respelled, since ties cross bar lines.
    SpellTiesLikeTheirStart(*staff);
  }
}

void MidiScoreImporter::FixSmallNotes(Score& score, float minRestLength) {
  for (const StaffPtr& staff : score.AllStaves) {
    for (const MeasurePtr& measure : staff->Measures) {
      std::vector<NotePtr>& notes = measure->Notes;
      // After an erase the next note moves into place i, so i stays. Stopping at one note
      // guarantees a neighbour.
      for (size_t i = 0; i < notes.size() && notes.size() > 1;) {
        const Note& rest = *notes[i];
        if (!rest.IsRest || rest.Length.Value >= minRestLength) {
          ++i;
          continue;
        }
        // The note before takes the time, and only a rest at the start gives it to the one after:
        // a note of 1 and a rest of 0.0625 become 1.0625.
        Note& neighbour = *notes[i > 0 ? i - 1 : i + 1];
        neighbour.SetLength(neighbour.Length.Value + rest.Length.Value);
        notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
}

}  // namespace melodeck
