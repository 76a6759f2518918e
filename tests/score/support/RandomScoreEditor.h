/*
 * Drives a score through random but repeatable edits. The constructor sets up three staves of six
 * 4/4 measures, and Step() then picks an operation, a staff and a measure and calls the model. All
 * choices come from one seeded generator, so adding, removing or reordering a draw changes the
 * later edits of a given seed. lastOperation holds the number that was drawn, which names the edit
 * when a check fails afterwards.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "score/Score.h"
#include "score/changes/NoteTooShortException.h"
#include "score/support/ScoreBuilders.h"

namespace score_test {

using namespace melodeck;

// Seeded random edits of a three-staff score through the model's operations: one Step() clears the
// change logs and runs one operation, so the logs then hold that edit's records.
class RandomEditor {
 public:
  explicit RandomEditor(unsigned seed) : random(seed) {
    // The entries fill the measure: 1 + 1 + 2 makes the 4 quarters of 4/4. The other staves add up
    // to 4 as well.
    auto piano = MakePart("Piano", {MakeStaff(TimeSignature(4, 4), 6, {MakeNote(1, Pitch(4, 0, 0)), MakeNote(1, Pitch(4, 2, 0)),
                                                                         MakeChord(2, {Pitch(4, 4, 0), Pitch(4, 0, 0)})}),
                                     MakeStaff(TimeSignature(4, 4), 6, {MakeNote(2, Pitch(3, 0, 0)), MakeRest(2)})});
    auto flute = MakePart("Flute", {MakeStaff(TimeSignature(4, 4), 6, {MakeNote(4, Pitch(5, 0, 0))})});
    score = std::make_shared<Score>(std::vector<PartPtr>{piano, flute});
  }

  ScorePtr score;
  std::string lastOperation;

  void Step() {
    score->ClearChanges();
    // Of the 27 values, 0 and 1 share a case, 6 and 7 share one, and 22 and 26 have none and reach
    // default. Those three operations therefore come up twice as often as the others.
    const int op = Int(0, 26);
    lastOperation = std::to_string(op);
    const int staves = static_cast<int>(score->AllStaves.size());
    const int s = Int(0, staves - 1);
    Staff& staff = *score->AllStaves[static_cast<size_t>(s)];
    const int measures = static_cast<int>(staff.Measures.size());
    // Needs a staff with at least one measure; with none the range would run from 0 to -1, which
    // the distribution does not allow.
    const int m = Int(0, measures - 1);
    switch (op) {
      case 0:
      case 1: {
        const float length = staff[m]->TimeSignature.Length();
        // Start times lie on a grid of 0.25 and inside the measure: a length of 4 gives 0 to 15
        // steps, so 3.75 at the latest.
        const float time = static_cast<float>(Int(0, static_cast<int>(length * 4) - 1)) * 0.25f;
        std::vector<NotePtr> notes;
        std::vector<float> intervals;
        for (int i = Int(1, 3); i > 0; --i) {
          notes.push_back(RandomNote());
          // intervals runs parallel to notes, one value for each; one in five is 0.5, the others
          // 0.
          intervals.push_back(Int(0, 4) == 0 ? 0.5f : 0.0f);
        }
        score->ReplaceAtTimeWithOverflow(s, m, time, notes, intervals);
        break;
      }
      case 2: {
        const int count = staff[m]->Count();
        const int first = Int(0, count - 1);
        std::vector<NoteIndex> list;
        // The limit is drawn again at each check. The first entry passes in any case, the second
        // on a 1 or 2, the third on a 2 alone, so the list holds one to three neighbours.
        for (int n = first; n <= std::min(count - 1, first + Int(0, 2)); ++n) list.emplace_back(m, n, -1);
        // One time in four a chord at first is addressed by its sub-note 0 alone, in place of the
        // whole list.
        if (Int(0, 3) == 0 && staff.At(m, first)->IsChord()) list = {NoteIndex(m, first, 0)};
        score->DeleteNotes(PerStaff(s, list));
        break;
      }
      case 3: {
        std::vector<std::vector<NotePtr>> clip(static_cast<size_t>(staves));
        std::vector<std::vector<float>> intervals(static_cast<size_t>(staves));
        // Copies go into the clip, so the paste does not hand the staff its own entries back.
        clip[static_cast<size_t>(s)] = Note::CopyNotes(staff[Int(0, measures - 1)]->Notes);
        intervals[static_cast<size_t>(s)].assign(clip[static_cast<size_t>(s)].size(), 0.0f);
        const float time = static_cast<float>(Int(0, 3)) * 0.5f;
        std::vector<bool> should(static_cast<size_t>(staves), false);
        // The flagged staff is drawn separately from s, so it can be one whose clip list is empty.
        should[static_cast<size_t>(Int(0, staves - 1))] = true;
        score->BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
        score->PasteNotes(m, std::min(time, staff[m]->TimeSignature.Length() - 0.5f), should, clip, intervals);
        break;
      }
      case 4: {
        const int from = Int(0, measures - 1);
        const int to = std::min(measures - 1, from + Int(0, 2));
        std::vector<std::vector<MeasurePtr>> clip;
        for (const StaffPtr& each : score->AllStaves) {
          // The clip holds the staves' own measure pointers, not copies. The range from..to was
          // drawn from staff s, so this relies on equal measure counts: a shorter staff would be
          // read past its end.
          clip.emplace_back(each->Measures.begin() + from, each->Measures.begin() + to + 1);
        }
        // The flags start all set or all clear; setting s afterwards guarantees at least one
        // staff.
        std::vector<bool> should(static_cast<size_t>(staves), Int(0, 1) == 0);
        should[static_cast<size_t>(s)] = true;
        // The selection is sized apart from the clip, so one measure may be pasted over three or
        // three over one.
        const int selectedLast = std::min(measures - 1, m + Int(0, 2));
        std::vector<int> selected;
        for (int i = m; i <= selectedLast; ++i) selected.push_back(i);
        score->BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
        if (Int(0, 1) == 0) {
          score->PasteMeasures(selected, should, clip);
        } else {
          score->PasteMeasuresAfter(selected, should, clip);
        }
        break;
      }
      case 5: {
        static const std::pair<int, int> signatures[] = {{4, 4}, {3, 4}, {6, 8}, {2, 4}, {5, 4}, {2, 2}};
        const auto [beats, beat] = signatures[Int(0, 5)];
        std::vector<IndexRange> ranges{IndexRange(m, std::min(measures - 1, m + Int(0, 2)))};
        // The second range leaves one measure untouched between the two. With six measures and a
        // first range of 1 to 2, it is measure 4 alone. The coin is tossed only if that measure
        // exists.
        if (ranges[0].Last + 2 < measures && Int(0, 1) == 0) ranges.emplace_back(ranges[0].Last + 2, ranges[0].Last + 2);
        score->ChangeTimeSignature(ranges, beats, beat);
        break;
      }
      case 6:
      case 7: {
        std::vector<NoteIndex> list = RandomNotes(staff, m);
        auto wide = score->CalculateNoteIndexesIncludingTiedNoteIndexes(PerStaff(s, list));
        // Sorted because std::unique drops only adjacent duplicates, and widening the list may
        // name a note twice. A whole chord, with index -1, sorts ahead of its sub-notes.
        for (auto& perStaff : wide) std::sort(perStaff.begin(), perStaff.end(), [](const NoteIndex& a, const NoteIndex& b) {
            return a.MeasureIndex != b.MeasureIndex ? a.MeasureIndex < b.MeasureIndex
                   : a.NoteIndexInMeasure != b.NoteIndexInMeasure ? a.NoteIndexInMeasure < b.NoteIndexInMeasure
                                                                   : a.IndexInChord < b.IndexInChord;
          });
        for (auto& perStaff : wide) perStaff.erase(std::unique(perStaff.begin(), perStaff.end()), perStaff.end());
        for (auto& perStaff : wide) RemoveWholeAndPart(perStaff);
        score->Transpose(wide, Int(-5, 5), Int(0, 1) == 0);
        break;
      }
      case 8: {
        // Two notes of one pitch written in, then tied.
        const float length = staff[m]->TimeSignature.Length();
        // Times lie on a grid of 0.5; a length of 4 gives 3.5 at the latest.
        const float time = static_cast<float>(Int(0, static_cast<int>(length * 2) - 1)) * 0.5f;
        NotePtr note = RandomNote();
        // A tie needs a pitch, so a rest is swapped for a C4 of the same length.
        if (note->IsRest) note = MakeNote(note->Length.Value, C4());
        score->ReplaceAtTimeWithOverflow(s, m, time, {note, Note::Copy(*note)}, {0, 0});
        // The positions are read back from the log, which was cleared at the start of the step, so
        // they stem from the write above. If fewer than two are there, or the last two are not
        // consecutive, the step ends as a plain write.
        const std::vector<NoteIndex> written = staff.Changes().LegacyChangedNoteIndexes;
        if (written.size() < 2) break;
        const NoteIndex a = written[written.size() - 2];
        const NoteIndex b = written.back();
        if (!staff.AreNotesConsecutiveInOrder(a, b)) break;
        // Ties belong to sounding notes, so a chord is tied by its sub-note 0. The same k serves
        // b, since both were written from the same note.
        const int k = staff[a]->IsChord() ? 0 : -1;
        staff.PlaceTie(NoteIndex(a.MeasureIndex, a.NoteIndexInMeasure, k), NoteIndex(b.MeasureIndex, b.NoteIndexInMeasure, k));
        break;
      }
      case 9: {
        const NoteIndex a(m, Int(0, staff[m]->Count() - 1), -1);
        const NoteIndex b = staff.IterateNoteIndex(a, Int(1, 6));
        // A slur needs two different ends; if stepping forward leaves b at a, nothing is placed.
        if (!(a == b)) staff.PlaceSlur(a, b);
        break;
      }
      case 10: {
        static const TupletType types[] = {TupletType::Triplet, TupletType::Quintuplet, TupletType::Duplet};
        std::vector<std::optional<std::vector<NoteIndex>>> failed;
        // A note too short to convert is a normal outcome here, so the run goes on with the score
        // as the call left it.
        try {
          score->ConvertToTuplets(PerStaff(s, {NoteIndex(m, Int(0, staff[m]->Count() - 1), -1)}), types[Int(0, 2)], failed);
        } catch (const NoteTooShortException&) {
        }
        break;
      }
      case 11: {
        bool hadError = false;
        const int count = staff[m]->Count();
        const int first = Int(0, count - 1);
        std::vector<NoteIndex> list{NoteIndex(m, first, -1)};
        if (first + 1 < count && Int(0, 1) == 0) list.emplace_back(m, first + 1, -1);
        score->ToggleDottedNotes(PerStaff(s, list), hadError);
        break;
      }
      case 12: {
        int sections = 0, failedSections = 0;
        score->AddRepeatSection(MeasureRun(m, measures), sections, failedSections);
        break;
      }
      case 13: {
        std::vector<int> ends;
        for (int i = 1; i < measures; ++i) {
          if (staff[i]->HasRepeatEnd && !staff[i]->HasRepeatStart) ends.push_back(i);
        }
        // Without a measure that ends a repeat, and one time in five even with one, the call gets
        // an arbitrary run instead.
        if (ends.empty() || Int(0, 4) == 0) {
          score->AddRepeatEnding(MeasureRun(m, measures));
          break;
        }
        const int last = ends[static_cast<size_t>(Int(0, static_cast<int>(ends.size()) - 1))];
        std::vector<int> run;
        // One or two measures, the last of them carrying the repeat end. The lower bound of 1
        // keeps measure 0 out: last = 1 gives just {1}.
        for (int i = std::max(1, last - Int(0, 1)); i <= last; ++i) run.push_back(i);
        score->AddRepeatEnding(run);
        break;
      }
      case 14:
        if (Int(0, 1) == 0) {
          score->DeleteRepeatSections(MeasureRun(m, measures));
        } else {
          score->DeleteRepeatEnding(MeasureRun(m, measures));
        }
        break;
      case 15: {
        score->BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
        score->AddMeasures(MeasureRun(m, measures), Int(1, 2), Int(0, 1) == 0);
        break;
      }
      case 16:
        // With one or two measures left, a delete is tried only one time in four, which slows the
        // shrinking of the score.
        if (measures > 2 || Int(0, 3) == 0) score->DeleteMeasures(MeasureRun(m, measures));
        break;
      case 17: {
        std::vector<bool> success;
        score->ChangeKeySignature(MeasureRun(m, measures), KeySignature(KeySignatureMode::Major, Int(-7, 7)),
                                  Int(0, 1) == 0, success);
        break;
      }
      case 18: {
        std::vector<bool> success;
        if (Int(0, 1) == 0) {
          score->ChangeBpm(MeasureRun(m, measures), static_cast<float>(Int(60, 140)), success);
        } else {
          staff.ChangeClef(MeasureRun(m, measures), Clef(Int(0, 1) == 0 ? ClefType::Treble : ClefType::Bass, 0), success);
        }
        break;
      }
      case 19: {
        std::vector<NoteIndex> list = RandomNotes(staff, m);
        RemoveWholeAndPart(list);
        staff.ChangePitchToStep(list, Int(0, 6), Int(0, 1) == 0);
        break;
      }
      case 20: {
        const NoteIndex at(m, Int(0, staff[m]->Count() - 1), -1);
        const Note& note = *staff[at];
        if (note.IsRest) break;
        // Accidentals and ties are addressed on a sounding note, so a chord goes by its sub-note
        // 0. The slur flag sits on the entry itself, which is why the slur case uses at.
        const NoteIndex target(at.MeasureIndex, at.NoteIndexInMeasure, note.IsChord() ? 0 : -1);
        const int choice = Int(0, 3);
        // At most one branch runs. Each condition tests choice first, so the note reference is not
        // read again once an edit has been made.
        if (choice == 0) staff.AddAccidentalToNote(target, Int(-1, 1));
        if (choice == 1) staff.DeleteDecorator_Accidental(target);
        if (choice == 2 && staff[target]->IsStartOfTie) staff.DeleteDecorator_Tie(target);
        if (choice == 3 && note.IsStartOfSlur) staff.DeleteDecorator_Slur(at);
        break;
      }
      case 21: {
        int previous = 0, next = 0, number = 0;
        const RepeatSignType type = Int(0, 1) == 0 ? RepeatSignType::Start : RepeatSignType::End;
        const Measure& measure = *staff[m];
        // If the measure lacks the drawn sign there is nothing to drag, and the step repairs the
        // repeat sections instead.
        if ((type == RepeatSignType::Start && !measure.HasRepeatStart) || (type == RepeatSignType::End && !measure.HasRepeatEnd)) {
          score->FixRepeatSections();
          break;
        }
        score->CalculateSupportValuesForRepeatSign(m, type, previous, next, number);
        // The drag stays between the neighbouring signs.
        const int low = type == RepeatSignType::Start ? previous + 1 : previous;
        const int high = type == RepeatSignType::Start ? next : next - 1;
        // An empty range must not reach Int, which needs low <= high.
        if (low > high) break;
        score->MoveRepeatSign(m, Int(low, high), type, previous, next, number);
        break;
      }
      case 23: {
        std::vector<NotePtr> notes{RandomNote()};
        // A chord becomes a single C4 of the same length; a rest stays a rest.
        if (notes[0]->IsChord()) notes[0] = MakeNote(notes[0]->Length.Value, C4());
        score->ReplaceNoteWithNotesAtPitchStep(s, NoteIndex(m, Int(0, staff[m]->Count() - 1), -1), notes, Int(0, 6),
                                               Int(0, 1) == 0);
        break;
      }
      case 24: {
        // The counterpart of case 19 on the score: it takes one list for each staff, empty except
        // for s.
        std::vector<std::vector<NoteIndex>> lists(static_cast<size_t>(staves));
        lists[static_cast<size_t>(s)] = RandomNotes(staff, m);
        RemoveWholeAndPart(lists[static_cast<size_t>(s)]);
        score->ChangePitchToStep(lists, Int(0, 6), Int(0, 1) == 0);
        break;
      }
      case 25: {
        std::vector<std::vector<int>> lists(static_cast<size_t>(staves));
        lists[static_cast<size_t>(s)] = MeasureRun(m, measures);
        std::vector<std::vector<bool>> success;
        score->ChangeClef(lists, Clef(ClefType::Alto, 0), success);
        break;
      }
      default: {
        // Sub-note 0 is asked for half the time, also on entries that are not chords, so the index
        // is checked before the delete.
        const NoteIndex at(m, Int(0, staff[m]->Count() - 1), Int(0, 1) ? -1 : 0);
        if (staff.IsNoteIndexValid(at)) staff.DeleteNote(at.MeasureIndex, at.NoteIndexInMeasure, at.IndexInChord);
        break;
      }
    }
  }

 private:
  std::mt19937 random;

  // Inside the class this name is found before a C4 at namespace scope, such as the constant in
  // EditBuilders.h.
  static Pitch C4() { return Pitch(4, 0, 0); }

  // Both ends are included. The standard does not fix how the distribution maps the generator's
  // numbers, so a seed may give other edits with another standard library.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // Score operations take one list for each staff; the staves other than s get an empty one.
  std::vector<std::vector<NoteIndex>> PerStaff(int s, const std::vector<NoteIndex>& list) const {
    std::vector<std::vector<NoteIndex>> all(score->AllStaves.size());
    all[static_cast<size_t>(s)] = list;
    return all;
  }

  // One to three consecutive measures from m on, cut off at the last measure. The limit is drawn
  // again at each check, so away from the end a run reaches two measures in 2/3 of cases and three
  // in 2/9.
  std::vector<int> MeasureRun(int m, int measures) {
    std::vector<int> run;
    for (int i = m; i <= std::min(measures - 1, m + Int(0, 2)); ++i) run.push_back(i);
    return run;
  }

  // One to four neighbouring entries, each listed once. The limit is redrawn at each check, so
  // longer lists are rare: four entries come up in 3 of 32 cases at most. One chord in three is
  // named by a single random sub-note, otherwise whole.
  std::vector<NoteIndex> RandomNotes(const Staff& staff, int m) {
    std::vector<NoteIndex> list;
    const int count = staff[m]->Count();
    const int first = Int(0, count - 1);
    for (int n = first; n <= std::min(count - 1, first + Int(0, 3)); ++n) {
      const Note& note = *staff.At(m, n);
      if (note.IsChord() && Int(0, 2) == 0) {
        list.emplace_back(m, n, Int(0, static_cast<int>(note.ChordNotes.size()) - 1));
      } else {
        list.emplace_back(m, n, -1);
      }
    }
    return list;
  }

  // A selection names a chord either whole or by sub-notes, never both.
  static void RemoveWholeAndPart(std::vector<NoteIndex>& list) {
    std::vector<NoteIndex> kept;
    for (const NoteIndex& index : list) {
      // Looks through the full input, not just what was kept so far, so a sub-note is dropped even
      // when its whole chord comes later in the list.
      const bool wholeListed = std::any_of(list.begin(), list.end(), [&](const NoteIndex& other) {
        return other.IsSameBaseNote(index) && other.IndexInChord == -1;
      });
      if (index.IndexInChord != -1 && wholeListed) continue;
      kept.push_back(index);
    }
    list = kept;
  }

  NotePtr RandomNote() {
    // The draw below must match these nine entries. A length of 6 exceeds the longest measure that
    // case 5 sets, 5/4 with 5 quarters, so such a note cannot fit into one measure.
    static const float lengths[] = {0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 0.75f, 6.0f};
    const float length = lengths[Int(0, 8)];
    const int kind = Int(0, 5);
    if (kind == 0) return MakeRest(length);
    const Pitch low(Int(3, 5), Int(0, 6), Int(-1, 1));
    if (kind == 1) {
      Pitch high = low;
      // Steps run from 0 to 6, so step 5 raised by 4 gives 9, out of range until NormalizePitch
      // has run.
      high.Step += Int(1, 4);
      high.NormalizePitch();
      return MakeChord(length, {high, low});
    }
    NotePtr note = MakeNote(length, low);
    // One single note in seven starts a slur without an end; the checks in ScoreInvariants.cpp do
    // not look at slurs.
    if (Int(0, 6) == 0) note->IsStartOfSlur = true;
    return note;
  }
};

}  // namespace score_test
