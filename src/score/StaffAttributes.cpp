/*
 * Changes tempo, clef, key and time signature over selected measures of a staff. The first three
 * share one template that writes the value through callbacks, logs the altered measures and
 * reports success per group; a key change may then transpose the notes. A time signature change
 * rebuilds its measures instead: the notes of a range are flattened into one line, with ties
 * joined and rests summed, and that line is poured into new measures, split by ties at the new
 * barlines. Since this can alter the measure count, earlier log entries are renumbered, and
 * repeats, ties and slurs are mended last.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "score/GroupingUtils.h"
#include "score/LengthTypeExtensions.h"
#include "score/Staff.h"
#include "score/StaffEditing.h"

namespace melodeck {

using staff_editing::Changed;

namespace {
// Absorbs float rounding when measures are filled: remaining room of 1e-4 or less counts as full,
// and a note that exceeds the room by no more than that still counts as fitting.
constexpr float kTolerance = 1e-4f;

NotePtr MakeRest(float value) {
  auto rest = std::make_shared<Note>();
  rest->IsRest = true;
  rest->Length = Length(value);
  return rest;
}

// Notes whose value no single written figure expresses (or longer than a whole) become tied figures.
void WriteLongAndOddNotes(Measure& measure) {
  std::vector<NotePtr> notes;
  float t = 0.0f;
  bool changed = false;
  for (const NotePtr& note : measure.Notes) {
    const float value = note->Length.Value;
    // Relies on the order of LengthType, where the values after Whole stand for longer notes.
    const bool tooLong = static_cast<int>(Length(value).Type) > static_cast<int>(LengthType::Whole);
    if (!note->IsRest && (tooLong || !LengthTypeExtensions::IsWrittenExactly(value))) {
      const size_t before = notes.size();
      measure.DivideTimeIntoNotes(t, t + value, notes, note.get());
      // If the division yields no figures, the original note stays, so nothing drops out of the
      // measure.
      if (notes.size() == before) notes.push_back(note);
      changed = true;
    } else {
      notes.push_back(note);
    }
    t += value;
  }
  // The list is replaced only after the loop, which is still walking measure.Notes until then.
  if (changed) measure.Notes = std::move(notes);
}
}  // namespace

// Sets one attribute group by group. A group of several measures changes only itself; a single
// measure also carries the change forward over the following measures that share its old value, up
// to the first that differs. A flag stays false when its group already held the value.
template <typename T>
void Staff::ChangeValueInMeasuresAccordingToGroups(const std::vector<int>& measureIndexes, const T& value,
                                                   std::vector<bool>& groupHasSuccessfullyChanged,
                                                   const std::function<T(const Measure&)>& getValue,
                                                   const std::function<void(Measure&, int, const T&)>& cloneAndSetValue) {
  const std::vector<IndexRange> groups = GroupingUtils::IterateMeasureGroups(measureIndexes);
  groupHasSuccessfullyChanged.assign(groups.size(), false);
  const int count = static_cast<int>(Measures.size());
  // Last group first, so that a forward run cannot swallow a later selection. With measures 2 and
  // 5 selected in a staff of equal values, 5 changes to the end first, then 2 runs through 3 and 4
  // and stops at 5; both flags are true. The other way round, 2 would change 5 as well and leave
  // its flag false.
  for (size_t g = groups.size(); g-- > 0;) {
    const IndexRange& group = groups[g];
    if (group.First == group.Last) {
      const T old = getValue(M(group.First));
      if (!(old == value)) {
        for (int i = group.First + 1; i < count && getValue(M(i)) == old; ++i) {
          cloneAndSetValue(M(i), i, value);
          Changed(changes, i);
        }
        groupHasSuccessfullyChanged[g] = true;
      }
    }
    for (int i = group.First; i <= group.Last; ++i) {
      if (getValue(M(i)) == value) continue;
      cloneAndSetValue(M(i), i, value);
      Changed(changes, i);
      groupHasSuccessfullyChanged[g] = true;
    }
  }
}

// Tempos are compared exactly, so the smallest difference in bpm counts as a change.
void Staff::ChangeBpm(const std::vector<int>& measureIndexes, float bpm, std::vector<bool>& groupHasSuccessfullyChanged) {
  ChangeValueInMeasuresAccordingToGroups<float>(
      measureIndexes, bpm, groupHasSuccessfullyChanged, [](const Measure& m) { return m.Bpm; },
      [](Measure& m, int, const float& v) { m.Bpm = v; });
}

void Staff::ChangeClef(const std::vector<int>& measureIndexes, const melodeck::Clef& clef,
                       std::vector<bool>& groupHasSuccessfullyChanged) {
  ChangeValueInMeasuresAccordingToGroups<melodeck::Clef>(
      measureIndexes, clef, groupHasSuccessfullyChanged, [](const Measure& m) { return m.Clef; },
      [](Measure& m, int, const melodeck::Clef& v) { m.Clef = melodeck::Clef(v); });
}

// The shared template writes the new key at once while the callback notes the old one. Without
// transposition that is the whole job; otherwise the old keys are put back, the notes are moved,
// and the new key is written again.
void Staff::ChangeKeySignature(const std::vector<int>& measureIndexes, const melodeck::KeySignature& keySignature,
                               bool doTransposeNotes, std::vector<bool>& groupHasSuccessfullyChanged) {
  std::vector<std::pair<int, melodeck::KeySignature>> oldKeys;
  ChangeValueInMeasuresAccordingToGroups<melodeck::KeySignature>(
      measureIndexes, keySignature, groupHasSuccessfullyChanged, [](const Measure& m) { return m.KeySignature; },
      [&oldKeys](Measure& m, int index, const melodeck::KeySignature& v) {
        oldKeys.emplace_back(index, m.KeySignature);
        m.KeySignature = melodeck::KeySignature(v);
      });
  if (!doTransposeNotes || oldKeys.empty()) return;
  // The notes move while their measures still hold the old key, which decides their spelling. Measures
  // moving by the same amount move in one pass, so ties across their barlines stay.
  std::map<int, std::vector<int>> measuresByAmount;
  for (const auto& [index, oldKey] : oldKeys) {
    M(index).KeySignature = oldKey;
    measuresByAmount[keySignature.FifthsToSemitone() - oldKey.FifthsToSemitone()].push_back(index);
  }
  for (auto& [amount, indexes] : measuresByAmount) {
    // Indexes were recorded from the last group back, with a single measure's followers ahead of
    // the measure itself, so they are sorted into score order before the notes are listed.
    std::sort(indexes.begin(), indexes.end());
    std::vector<NoteIndex> notes;
    for (const int m : indexes) {
      for (int n = 0; n < M(m).Count(); ++n) notes.emplace_back(m, n, -1);
    }
    Transpose(notes, amount, true);
  }
  for (const auto& [index, oldKey] : oldKeys) M(index).KeySignature = melodeck::KeySignature(keySignature);
}

// Expects ascending ranges that do not overlap, in the indexes held before the call. Repeat
// sections inside the ranges go first, because rebarring carries over only a range's outer start
// and end signs, and because their log entries must be among those renumbered below.
void Staff::ChangeTimeSignature(const std::vector<IndexRange>& measureRanges, int nBeats, int beat) {
  DeleteRepeatSectionsInsideRanges(measureRanges);
  // The ranges record into a fresh log in the staff's current indexes; the entries made before are
  // then moved to where their measures went, and the two logs are merged.
  MeasuresChanges earlier = std::move(changes);
  changes = MeasuresChanges();
  const TimeSignature timeSignature(nBeats, beat);
  // How one range came out: its old indexes, its new number of measures, and the net number of
  // measures added by the ranges before it.
  struct Rebarred {
    IndexRange original;
    int newCount;
    int shiftBefore;
  };
  std::vector<Rebarred> rebarred;
  int shift = 0;
  for (const IndexRange& range : measureRanges) {
    const int before = static_cast<int>(Measures.size());
    ChangeTimeSignature(range.First + shift, range.Last + shift, timeSignature);
    const int d = static_cast<int>(Measures.size()) - before;
    rebarred.push_back({range, range.Length() + d, shift});
    shift += d;
  }
  MeasuresChanges fresh = std::move(changes);
  changes = std::move(earlier);
  // Maps an old index to its new one. If range 2..5 becomes 3 measures, index 4 stays 4, index 5
  // has no successor and gives nullopt, and index 6 becomes 6 + 0 + 3 - 4 = 5.
  staff_editing::RenumberMeasureChanges(changes, [&rebarred](int index) -> std::optional<int> {
    int offset = 0;
    for (const Rebarred& r : rebarred) {
      if (index < r.original.First) return index + r.shiftBefore;
      if (index <= r.original.Last) {
        if (index - r.original.First < r.newCount) return index + r.shiftBefore;
        return std::nullopt;
      }
      offset = r.shiftBefore + r.newCount - r.original.Length();
    }
    return index + offset;
  });
  for (const MeasureChange& change : fresh.CalculateMeasureChanges()) {
    changes.AddMeasureChange(change.MeasureIndex, change.ChangeType);
  }
  for (const int index : fresh.LegacyChangedMeasureIndexes) changes.AddLegacyMeasureIndex(index);
  for (const NoteIndex& index : fresh.LegacyChangedNoteIndexes) changes.AddLegacyNoteIndex(index);
  FixRepeatSections();
  FixTiesAndSlurs(0, -1);
}

// Rebuilds measures first to last, both inclusive. Tempo, clef and key of the first measure apply
// to the whole result, so differences further inside the range are not kept.
void Staff::ChangeTimeSignature(int firstMeasureIndex, int lastMeasureIndex, const melodeck::TimeSignature& timeSignature) {
  const int first = firstMeasureIndex;
  const int last = lastMeasureIndex;
  const std::vector<NotePtr> line = UnmakeMeasures(Measures, first, last + 1);
  // The ending number survives only if the whole range shares it; 1, 1, 2 gives 0.
  int number = M(first).RepeatEndingNumber;
  for (int i = first; i <= last; ++i) {
    if (M(i).RepeatEndingNumber != number) number = 0;
  }
  const Measure& head = M(first);
  std::vector<MeasurePtr> made =
      GenerateMeasures(line, NoteOwnership::Take, timeSignature, head.Bpm, head.Clef, head.KeySignature, number);
  // The old signs must be read here, before the loop below replaces the measures that hold them.
  if (M(first).HasRepeatStart) made.front()->HasRepeatStart = true;
  if (M(last).HasRepeatEnd) made.back()->HasRepeatEnd = true;
  const int a = last - first + 1;
  const int b = static_cast<int>(made.size());
  const int m = std::min(a, b);
  for (int i = 0; i < m; ++i) {
    Measures[static_cast<size_t>(first + i)] = made[static_cast<size_t>(i)];
    Changed(changes, first + i);
  }
  if (b > a) {
    Measures.insert(Measures.begin() + first + a, made.begin() + a, made.end());
    for (int i = first + a; i < first + b; ++i) changes.AddMeasureChange(i, MeasureChangeType::Add);
  } else if (b < a) {
    Measures.erase(Measures.begin() + first + m, Measures.begin() + first + a);
    // Repeats the same index because each deletion moves the next measure into that place: 5
    // measures from index 2 becoming 3 log two deletions at 5.
    for (int i = 0; i < a - b; ++i) changes.AddMeasureChange(first + m, MeasureChangeType::Delete);
  }
  for (int i = first; i < first + b; ++i) changes.AddLegacyMeasureIndex(i);
}

// Flattens measures startIndex to endIndex - 1 (-1: the end) into one line without barlines.
// Neighbouring rests add up to one rest, and tied notes of equal pitches gather in a run that
// becomes one note: lengths 1 and 2 give 3.
std::vector<NotePtr> Staff::UnmakeMeasures(const std::vector<MeasurePtr>& measures, int startIndex, int endIndex) {
  const int end = endIndex == -1 ? static_cast<int>(measures.size()) : endIndex;
  std::vector<NotePtr> line;
  float rest = 0.0f;
  std::vector<NotePtr> run;
  float runLength = 0.0f;
  auto close = [&]() {
    if (!run.empty()) line.push_back(CreateFinishedTiedNoteFromDuration(runLength, run));
  };
  for (int m = startIndex; m < end; ++m) {
    for (const NotePtr& note : measures[static_cast<size_t>(m)]->Notes) {
      if (note->IsRest) {
        close();
        rest += note->Length.Value;
        continue;
      }
      if (rest > 0.0f) {
        line.push_back(MakeRest(rest));
        rest = 0.0f;
      }
      // A chord joins a run only if the flag is set throughout; a partly tied chord is copied as
      // an entry of its own.
      const bool startsTie = note->IsChord() ? AreAllTrueInChord(*note, [](const Note& n) { return n.IsStartOfTie; })
                                             : note->IsStartOfTie;
      const bool endsTie = note->IsChord() ? AreAllTrueInChord(*note, [](const Note& n) { return n.IsEndOfTie; })
                                           : note->IsEndOfTie;
      if (startsTie || endsTie) {
        if (!run.empty() && !note->HaveSamePitches(*run.back())) close();
        runLength += note->Length.Value;
        run.push_back(note);
        if (!startsTie) close();
      } else {
        close();
        line.push_back(Note::Copy(*note));
      }
    }
  }
  // A rest closes the run and a note flushes the rest, so at most one of the two is pending and
  // their order here does not matter.
  if (rest > 0.0f) line.push_back(MakeRest(rest));
  close();
  return line;
}

std::vector<MeasurePtr> Staff::GenerateMeasures(const std::vector<NotePtr>& notes,
                                                const melodeck::TimeSignature& timeSignature, float bpm,
                                                const melodeck::Clef& clef, const melodeck::KeySignature& keySignature,
                                                int repeatEndingNumber) {
  return GenerateMeasures(notes, NoteOwnership::Copy, timeSignature, bpm, clef, keySignature, repeatEndingNumber);
}

// Fills measures of the given signature from the line, which must not be empty. With measure
// length 4 and notes of 3 and 3, the first measure gets 3 and a piece of 1, the second gets the
// tied remainder of 2 and a rest of 2. With Take, the passed notes themselves may be altered and
// end up in the measures.
std::vector<MeasurePtr> Staff::GenerateMeasures(const std::vector<NotePtr>& notes, NoteOwnership ownership,
                                                const melodeck::TimeSignature& timeSignature, float bpm,
                                                const melodeck::Clef& clef, const melodeck::KeySignature& keySignature,
                                                int repeatEndingNumber) {
  const float length = timeSignature.BeatValue * static_cast<float>(timeSignature.NBeats);
  std::vector<MeasurePtr> made;
  size_t index = 0;
  NotePtr current = notes.front();
  float left = current->Length.Value;
  bool continued = false;
  while (true) {
    auto measure = std::make_shared<Measure>();
    measure->TimeSignature = melodeck::TimeSignature(timeSignature);
    measure->Bpm = bpm;
    measure->Clef = melodeck::Clef(clef);
    measure->KeySignature = melodeck::KeySignature(keySignature);
    measure->RepeatEndingNumber = repeatEndingNumber;
    made.push_back(measure);
    float free = length;
    while (free > kTolerance) {
      const bool lastPiece = !(free < left - kTolerance);
      // An owned note's last piece is the note itself: every other piece was copied from it first.
      NotePtr copy = lastPiece && ownership == NoteOwnership::Take ? current : Note::Copy(*current);
      if (!lastPiece) {
        copy->SetLength(free);
        // The slur end belongs to the last piece and the slur start to the first, so a split note
        // does not repeat either.
        copy->IsEndOfSlur = false;
        for (int k = 0; k < copy->GetNoteCount(); ++k) {
          Note& sounding = copy->GetNote(k);
          if (current->IsRest) {
            sounding.IsStartOfTie = sounding.IsEndOfTie = false;
            continue;
          }
          sounding.IsStartOfTie = true;
          // A piece that is neither first nor last, in a note crossing several barlines, is tied
          // on both sides.
          if (continued) sounding.IsEndOfTie = true;
        }
        if (continued) copy->IsStartOfSlur = false;
        measure->Notes.push_back(copy);
        continued = true;
        left -= copy->Length.Value;
        break;
      }
      if (continued) {
        copy->SetLength(left);
        copy->IsStartOfSlur = false;
        for (int k = 0; k < copy->GetNoteCount(); ++k) {
          if (!current->IsRest) copy->GetNote(k).IsEndOfTie = true;
        }
      }
      measure->Notes.push_back(copy);
      free -= left;
      // Returning right after the last note avoids an empty extra measure when that note fills its
      // measure exactly.
      if (index + 1 == notes.size()) {
        if (free > 0.0f) measure->Notes.push_back(MakeRest(free));
        for (const MeasurePtr& each : made) {
          each->FixRests(0, -1);
          WriteLongAndOddNotes(*each);
        }
        return made;
      }
      current = notes[++index];
      left = current->Length.Value;
      continued = false;
    }
  }
}

}  // namespace melodeck
