/*
 * Moves notes to new pitches and carries their ties along. Transposing and picking a step both
 * hand a pitch rule to TransposeWithRule, which works in fixed stages: ties are paired by the old
 * pitches, the new pitches are assigned, the paired ties are taken off and set again where both
 * ends still agree, and chords are sorted. Ties and slurs are mended last, near the moved notes or
 * over the whole staff. Replacing notes and adding accidentals go their own way, through copies
 * written into the measure.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "score/NoteUtils.h"
#include "score/LocalTieSlurRepair.h"
#include "score/PitchNoteSearch.h"
#include "score/Staff.h"
#include "score/StaffEditing.h"

namespace melodeck {

using staff_editing::Changed;
using staff_editing::HasPitch;

namespace {
// Finds the new pitch by semitones, then picks its spelling. A black key follows the key signature
// if that alters the step concerned, else it is a sharp going up and a flat going down. With one
// flat in the key, A up one semitone becomes B flat although it went up, because the key alters B.
Pitch TransposedBySemitones(const Pitch& pitch, int amount, const KeySignature& key) {
  const int index = pitch.ToTotalSemitones() + amount;
  Pitch result(NoteUtils::IndexToOctave(index), NoteUtils::IndexToTone(index), 0);
  if (!NoteUtils::IsAccidental(NoteUtils::IndexToSemitone(index))) return result;
  const int step = result.Step + (key.Fifths < 0 ? 1 : 0);
  const bool sharp = key.AffectsStep(step) ? key.Fifths > 0 : amount > 0;
  if (sharp) {
    result.Alter = 1;
  } else {
    result.Step += 1;
    result.NormalizePitch();
    result.Alter = -1;
  }
  return result;
}

// Moves along the steps, then adapts the alteration. In a key with one sharp, E up one step
// becomes F sharp, and F sharp down one step becomes plain E. A note that already has an
// alteration keeps it when it enters an altered step.
Pitch TransposedBySteps(const Pitch& pitch, int amount, const KeySignature& key) {
  Pitch result = pitch;
  result.Step += amount;
  result.NormalizePitch();
  const bool before = key.AffectsStep(pitch.Step);
  const bool after = key.AffectsStep(result.Step);
  if (before && !after) {
    if ((result.Alter < 0) == (key.Fifths < 0)) result.Alter = 0;
  } else if (after && !before) {
    if (result.Alter == 0) result.Alter = key.Fifths > 0 ? 1 : -1;
  }
  return result;
}

// The alteration the key gives a step.
int KeyAlter(const KeySignature& key, int step) {
  if (!key.AffectsStep(step)) return 0;
  return key.Fifths <= 0 ? -1 : 1;
}

// The tie pairs of a transposition in the order found, each once.
class TiePairs {
 public:
  explicit TiePairs(std::vector<Staff::ConnectionPair>& pairs) : pairs_(pairs) {}

  // One tie can be met from its start, from its end and by a note moved into it, so a known pair
  // is ignored.
  void Add(const NoteIndex& start, const NoteIndex& end) {
    if (seen_.insert({start, end}).second) pairs_.emplace_back(start, end);
  }

 private:
  struct PairHash {
    size_t operator()(const std::pair<NoteIndex, NoteIndex>& pair) const noexcept {
      return std::hash<NoteIndex>()(pair.first) * 31u + std::hash<NoteIndex>()(pair.second);
    }
  };
  std::vector<Staff::ConnectionPair>& pairs_;
  std::unordered_set<std::pair<NoteIndex, NoteIndex>, PairHash> seen_;
};
}  // namespace

void Staff::Transpose(const std::vector<NoteIndex>& noteIndexes, int transposeAmount, bool useSemitones,
                      TransposeScope scope) {
  if (transposeAmount == 0) return;
  TransposeWithRule(
      noteIndexes,
      [transposeAmount, useSemitones](const Pitch& pitch, size_t, const Measure& measure) {
        return useSemitones ? TransposedBySemitones(pitch, transposeAmount, measure.KeySignature)
                            : TransposedBySteps(pitch, transposeAmount, measure.KeySignature);
      },
      scope);
}

// newKey gives just the distance; the spelling comes from the key signature each measure holds at
// the time of the call.
void Staff::TransposeByKeySignatureChange(const std::vector<NoteIndex>& noteIndexes, const KeySignature& oldKey,
                                          const KeySignature& newKey) {
  Transpose(noteIndexes, newKey.FifthsToSemitone() - oldKey.FifthsToSemitone(), true);
}

// Runs while the old pitches are still in place, because ties are matched by pitch. A note claimed
// as the start or end of a pair isn't offered again for that role, so two ties of one pitch don't
// share an end. A flag with no partner is logged and yields no pair of its own.
void Staff::PreProcessTiesAndPitchesForTranspose(const std::vector<NoteIndex>& noteIndexes,
                                                 const PitchRule& newPitchOf, std::vector<ConnectionPair>& tiePairs,
                                                 std::vector<Pitch>& newPitches, PitchNoteSearch& occurrences) {
  tiePairs.clear();
  newPitches.clear();
  usedTieStarters.clear();
  usedTieEnders.clear();
  // Nothing changes until the pitches are assigned; the used lists are mirrored in sets for the lookups.
  std::unordered_set<const Note*> usedStarters;
  std::unordered_set<const Note*> usedEnders;
  TiePairs pairs(tiePairs);
  const auto notUsedEnder = [&usedEnders](const Note& other) { return !usedEnders.contains(&other); };
  const auto notUsedStarter = [&usedStarters](const Note& other) { return !usedStarters.contains(&other); };
  // Counts rests and pitchless notes too, while newPitches leaves them out. For a rest followed by
  // two notes the rule gets 1 and 2, but their pitches are stored at 0 and 1.
  size_t amount = 0;
  for (const NoteIndex& listed : noteIndexes) {
    const NotePtr base = At(listed.MeasureIndex, listed.NoteIndexInMeasure);
    const NotePtr target = listed.IndexInChord == -1 ? base : (*this)[listed];
    if (target->IsRest) {
      ++amount;
      continue;
    }
    const Measure& measure = M(listed.MeasureIndex);
    const int m = listed.MeasureIndex;
    const int n = listed.NoteIndexInMeasure;
    const int count = target->GetNoteCount();
    for (int k = 0; k < count; ++k) {
      const NotePtr note = target->IsChord() ? target->ChordNotes[static_cast<size_t>(k)] : target;
      if (!note->Pitch) {
        ++amount;
        continue;
      }
      const NoteIndex position(m, n, target->IsChord() ? k : listed.IndexInChord);
      const Pitch current = *note->Pitch;
      const Pitch moved = newPitchOf(current, amount++, measure);
      newPitches.push_back(moved);

      if (note->IsStartOfTie && !usedStarters.contains(note.get())) {
        NoteIndex found;
        // The next free note of this pitch must itself have the end flag; searching for flagged
        // notes alone would jump over an untied one.
        if (occurrences.After(current, m, n, notUsedEnder, found) && (*this)[found]->IsEndOfTie) {
          pairs.Add(position, found);
          usedTieStarters.push_back(note);
          usedStarters.insert(note.get());
          usedTieEnders.push_back((*this)[found]);
          usedEnders.insert((*this)[found].get());
        } else {
          LogNoEndOfTieFoundError(position);
        }
      }
      if (note->IsEndOfTie && !usedEnders.contains(note.get())) {
        NoteIndex found;
        if (occurrences.Before(current, m, n, notUsedStarter, found) && (*this)[found]->IsStartOfTie) {
          pairs.Add(found, position);
          usedTieStarters.push_back((*this)[found]);
          usedStarters.insert((*this)[found].get());
          usedTieEnders.push_back(note);
          usedEnders.insert(note.get());
        } else {
          LogNoStartOfTieFoundError(position);
        }
      }
      // A note moved onto the pitch of a tie that spans it joins that tie.
      NoteIndex before;
      NoteIndex after;
      if (occurrences.SpanningTie(moved, m, n, before, after)) pairs.Add(before, after);
    }
  }
}

void Staff::TransposeWithRule(const std::vector<NoteIndex>& noteIndexes, const PitchRule& newPitchOf,
                              TransposeScope scope) {
  std::vector<ConnectionPair> pairs;
  std::vector<Pitch> newPitches;
  // Many notes at once (more than one in four measures) search the index of the staff from the start.
  const bool many = 4 * noteIndexes.size() > Measures.size();
  // With 100 measures, 25 notes still walk, since 4 * 25 isn't above 100; 26 notes use the index.
  PitchNoteSearch occurrences(*this, scope == TransposeScope::WholeStaff || many ? PitchNoteSearch::Start::Indexed
                                                                                : PitchNoteSearch::Start::Walking);
  PreProcessTiesAndPitchesForTranspose(noteIndexes, newPitchOf, pairs, newPitches, occurrences);
  for (const int m : NoteIndex::IterateMeasureIndexes(noteIndexes)) Changed(changes, m);
  // Everything below changes only the listed measures and those of the tie pairs, and what lies
  // between a pair's ends.
  int first = static_cast<int>(Measures.size());
  // The range starts out empty, with first above last, so an empty note list fails the test for a
  // local repair.
  int last = -1;
  for (const NoteIndex& listed : noteIndexes) {
    first = std::min(first, listed.MeasureIndex);
    last = std::max(last, listed.MeasureIndex);
  }
  for (const ConnectionPair& pair : pairs) {
    first = std::min(first, pair.TieStartIndex.MeasureIndex);
    last = std::max(last, pair.TieEndIndex.MeasureIndex);
  }
  // A window over most of the staff is mended as a whole.
  std::optional<LocalTieSlurRepair> repair;
  // Of 100 measures, a window of 50 is mended locally, while one of 51 takes the whole staff.
  if (scope == TransposeScope::AroundMovedNotes && first <= last &&
      2 * (last - first + 1) <= static_cast<int>(Measures.size())) {
    repair.emplace(*this, first, last);
  }

  // This loop must visit notes as the preprocessing did, skipping rests and notes without a pitch,
  // or later notes would get each other's pitches.
  size_t cursor = 0;
  std::vector<NotePtr> resorts;
  for (size_t i = 0; i < noteIndexes.size(); ++i) {
    const NoteIndex& listed = noteIndexes[i];
    const NotePtr base = At(listed.MeasureIndex, listed.NoteIndexInMeasure);
    const NotePtr target = listed.IndexInChord == -1 ? base : (*this)[listed];
    if (target->IsRest) continue;
    changes.AddLegacyNoteIndex(listed);
    if (target->IsChord()) {
      for (const NotePtr& sub : target->ChordNotes) {
        if (sub->Pitch && cursor < newPitches.size()) sub->Pitch = newPitches[cursor++];
      }
    } else if (target->Pitch && cursor < newPitches.size()) {
      target->Pitch = newPitches[cursor++];
    }
    // Chords are just collected here, at the end of a run of listed sub-notes. Sorting moves
    // sub-notes, while noteIndexes and the tie pairs still address them by position, so it waits
    // until the ties are placed.
    if (listed.IndexInChord != -1 &&
        (i + 1 == noteIndexes.size() || !noteIndexes[i + 1].IsSameBaseNote(listed))) {
      resorts.push_back(base);
    }
  }
  // All flags come off before any tie is placed. PlaceTie also flags the notes in between, and
  // clearing pair by pair could wipe a flag it had just set.
  for (const ConnectionPair& pair : pairs) {
    (*this)[pair.TieStartIndex]->IsStartOfTie = false;
    (*this)[pair.TieEndIndex]->IsEndOfTie = false;
    Changed(changes, pair.TieStartIndex.MeasureIndex);
    Changed(changes, pair.TieEndIndex.MeasureIndex);
  }
  // If one end of a C to C tie moved to D, the tie stays off; if both did, it is set again.
  for (const ConnectionPair& pair : pairs) {
    const Note& start = *(*this)[pair.TieStartIndex];
    const Note& end = *(*this)[pair.TieEndIndex];
    if (start.Pitch && end.Pitch && *start.Pitch == *end.Pitch) PlaceTie(pair.TieStartIndex, pair.TieEndIndex);
  }
  for (const NotePtr& chord : resorts) chord->SortChord();
  usedTieStarters.clear();
  usedTieEnders.clear();
  if (repair) {
    // The searches already walked past the window for some pitches the notes moved onto.
    repair->Repair([&occurrences, first, last](const Pitch& pitch) { return occurrences.Absent(pitch, first, last); });
  } else {
    FixTiesAndSlurs(0, -1);
  }
}

// Rests and chords are first replaced by a single note. A rest is then finished, while a former
// chord goes on to be moved like other notes. listed and targets grow together, and listed holds
// neither rests nor whole chords, which lets the rule below use the ordinal as an index into
// targets.
bool Staff::ChangePitchToStep(const std::vector<NoteIndex>& noteIndexes, int step, bool isAboveMiddleNote,
                              const NoteIndexCallback& onReplaceNote) {
  if (noteIndexes.empty()) return false;
  bool replaced = false;
  bool anyMoves = false;
  std::vector<Pitch> targets;
  std::vector<NoteIndex> listed;
  auto replace = [&](const NoteIndex& at, const NotePtr& note) {
    Measure& measure = M(at.MeasureIndex);
    measure.ReplaceAt(at.NoteIndexInMeasure, {note}, [&](int written) {
      const NoteIndex index(at.MeasureIndex, written, -1);
      changes.AddLegacyNoteIndex(index);
      if (onReplaceNote) onReplaceNote(index);
    });
    Changed(changes, at.MeasureIndex);
    replaced = true;
  };
  for (const NoteIndex& at : noteIndexes) {
    const Measure& measure = M(at.MeasureIndex);
    const Pitch target(OctaveOfPitch(measure.Clef.ClefType, step, isAboveMiddleNote) + measure.Clef.OctaveChange, step,
                       KeyAlter(measure.KeySignature, step));
    const NotePtr base = At(at.MeasureIndex, at.NoteIndexInMeasure);
    const NotePtr note = at.IndexInChord == -1 ? base : (*this)[at];
    NoteIndex position = at;
    if (note->IsRest) {
      NotePtr written = Note::Copy(*note);
      written->IsRest = false;
      written->Pitch = target;
      replace(at, written);
      continue;
    }
    if (note->IsChord()) {
      // Slur flags are read from the chord itself, not from its sub-notes, so they are carried
      // over to the single note by hand.
      NotePtr written = Note::Copy(*note->ChordNotes.front());
      written->IsStartOfSlur = note->IsStartOfSlur;
      written->IsEndOfSlur = note->IsEndOfSlur;
      replace(at, written);
      position.IndexInChord = -1;
    }
    const Note& now = *(*this)[position];
    if (!(now.Pitch && *now.Pitch == target)) anyMoves = true;
    listed.push_back(position);
    targets.push_back(target);
  }
  // Collapsing a chord can leave partners of its dropped sub-notes with tie flags, so this runs
  // before TransposeWithRule pairs ties by those flags.
  if (replaced) FixTiesAndSlurs(0, -1);
  if (!anyMoves) return replaced;
  // Every listed note takes the picked step itself, with the alteration of its measure's key.
  TransposeWithRule(listed, [&targets](const Pitch&, size_t ordinal, const Measure&) { return targets[ordinal]; });
  return true;
}

// Writes copies at one pitch, starting at the time of the addressed note, so the caller's notes
// stay untouched. Rests become sounding notes and chords lose their sub-notes.
int Staff::ReplaceNoteWithNotesAtPitchStep(const NoteIndex& noteIndex, const std::vector<NotePtr>& notesToAdd,
                                           int newPitchStep, bool isAboveMiddleNote) {
  const Measure& measure = M(noteIndex.MeasureIndex);
  const Pitch pitch(OctaveOfPitch(measure.Clef.ClefType, newPitchStep, isAboveMiddleNote) + measure.Clef.OctaveChange,
                    newPitchStep, KeyAlter(measure.KeySignature, newPitchStep));
  std::vector<NotePtr> notes;
  for (const NotePtr& note : notesToAdd) {
    NotePtr copy = Note::Copy(*note);
    copy->IsRest = false;
    copy->ChordNotes.clear();
    copy->Pitch = pitch;
    notes.push_back(copy);
  }
  const float time = measure.CalculateTimeOfNoteAt(noteIndex.NoteIndexInMeasure);
  return ReplaceAtTimeWithOverflow(noteIndex.MeasureIndex, time, notes, std::vector<float>(notes.size(), 0.0f));
}

// Changes the note and follows its ties forward. Of three tied F notes, sharpening the second also
// changes the third but not the first. The returned indexes name whole base notes; the list is
// empty when the note has no pitch or already has the alteration.
std::vector<NoteIndex> Staff::AddAccidentalToNote(const NoteIndex& noteIndex, int alter) {
  std::vector<NoteIndex> replaced;
  NoteIndex current = noteIndex;
  NotePtr target = (*this)[current];
  while (target->Pitch && target->Pitch->Alter != alter) {
    NotePtr copy = Note::Copy(*At(current.MeasureIndex, current.NoteIndexInMeasure));
    Note& changed = current.IndexInChord == -1 ? *copy : *copy->ChordNotes[static_cast<size_t>(current.IndexInChord)];
    changed.Pitch->Alter = alter;
    // Sub-notes stay ordered highest first.
    if (copy->IsChord()) copy->SortChord();
    Changed(changes, current.MeasureIndex);
    M(current.MeasureIndex).ReplaceAt(current.NoteIndexInMeasure, {copy});
    replaced.emplace_back(current.MeasureIndex, current.NoteIndexInMeasure, -1);
    if (!target->IsStartOfTie) break;
    NoteIndex found;
    // target is still the old note, as the copy alone was altered, so the search uses the old
    // pitch, which the tied notes ahead still have.
    if (!SearchForwardForNote(current.MeasureIndex, current.NoteIndexInMeasure, HasPitch(*target->Pitch), found,
                              true)) {
      LogNoEndOfTieFoundError(current);
      break;
    }
    current = found;
    target = (*this)[found];
  }
  FixTiesAndSlurs(0, -1);
  return replaced;
}

}  // namespace melodeck
