/*
 * Edits repeat signs and ending numbers. A section runs from a start sign to an end sign; its
 * first ending is a run of 1s up to the end sign, its second a run of 2s right after it. Edits go
 * through RepeatWriter, which records a measure when a value really differs. Section deletion
 * walks outwards from a measure with two flags, open and afterEnd, that say what is still to be
 * cleared. FixRepeatSections repairs a whole staff, and the last three methods settle signs after
 * measures were inserted.
 */
#include <algorithm>
#include <vector>

#include "score/GroupingUtils.h"
#include "score/Staff.h"
#include "score/StaffEditing.h"

namespace melodeck {

using staff_editing::Changed;

namespace {
// Setters that record a Change when the value differs.
struct RepeatWriter {
  Staff& staff;

  Measure& At(int i) const { return *staff[i]; }
  int Count() const { return static_cast<int>(staff.Measures.size()); }
  int Number(int i) const { return At(i).RepeatEndingNumber; }
  void SetNumber(int i, int value) const {
    if (At(i).RepeatEndingNumber == value) return;
    At(i).RepeatEndingNumber = value;
    Changed(staff.Changes(), i);
  }
  void SetStart(int i, bool value) const {
    if (At(i).HasRepeatStart == value) return;
    At(i).HasRepeatStart = value;
    Changed(staff.Changes(), i);
  }
  void SetEnd(int i, bool value) const {
    if (At(i).HasRepeatEnd == value) return;
    At(i).HasRepeatEnd = value;
    Changed(staff.Changes(), i);
  }

  // Section deletion, one measure at a time. Walking back from the deleted measures: false where
  // the walk stops (an end sign, or the start sign it removes).
  bool ClearBeforeDeleted(int i, bool& open) const {
    // Checked first: an end sign here belongs to an earlier section, which has to stay as it is.
    if (At(i).HasRepeatEnd) return false;
    if (Number(i) == 1) SetNumber(i, 0);
    if (!At(i).HasRepeatStart) return true;
    SetStart(i, false);
    open = true;
    return false;
  }
  // A deleted measure itself.
  void ClearDeleted(int i, bool& open, bool& afterEnd) const {
    // open and afterEnd are not both set at once: a start sign sets the first and clears the
    // second, an end sign does the reverse.
    if (At(i).HasRepeatStart) {
      SetStart(i, false);
      if (Number(i) == 1) SetNumber(i, 0);
      open = true;
      afterEnd = false;
    } else if (Number(i) == 1 && open) {
      SetNumber(i, 0);
    } else if (Number(i) == 2 && afterEnd) {
      SetNumber(i, 0);
    } else {
      afterEnd = false;
    }
    // Handled after the start sign, so a measure with both signs opens and closes its section
    // here.
    if (At(i).HasRepeatEnd) {
      SetEnd(i, false);
      open = false;
      afterEnd = true;
    }
  }
  // Walking on after the deleted measures: false where the walk ends.
  bool ClearAfterDeleted(int i, bool& open, bool& afterEnd) const {
    // Behind the end sign, just the unbroken run of 2s still belongs to the section.
    if (afterEnd) {
      if (Number(i) != 2) return false;
      SetNumber(i, 0);
    }
    if (open && Number(i) == 1) SetNumber(i, 0);
    if (At(i).HasRepeatEnd) {
      SetEnd(i, false);
      open = false;
      afterEnd = true;
    }
    return open || afterEnd;
  }
};
}  // namespace

// Treats each run as a new section. nSections counts the runs, nFailedSections those refused
// because they would overlap an existing section. Signs set for one run are seen when the next is
// checked.
void Staff::AddRepeatSection(const std::vector<int>& measureIndexes, int& nSections, int& nFailedSections) {
  const RepeatWriter w{*this};
  nSections = 0;
  nFailedSections = 0;
  for (const IndexRange& run : GroupingUtils::IterateMeasureGroups(measureIndexes)) {
    ++nSections;
    bool refused = false;
    for (int i = run.First - 1; i >= 0; --i) {
      if (w.At(i).HasRepeatEnd) break;
      if (w.At(i).HasRepeatStart) {
        refused = true;
        break;
      }
    }
    for (int i = run.First; !refused && i <= run.Last; ++i) {
      refused = w.At(i).HasRepeatStart || w.At(i).HasRepeatEnd;
    }
    for (int i = run.Last + 1; !refused && i < w.Count(); ++i) {
      if (w.At(i).HasRepeatStart) break;
      if (w.At(i).HasRepeatEnd) refused = true;
    }
    if (refused) {
      ++nFailedSections;
      continue;
    }
    w.SetStart(run.First, true);
    w.SetEnd(run.Last, true);
  }
}

// Removes the sections that start..end lies in or overlaps, with their signs and endings. Take a
// start sign on 2, an end sign and a 1 on 5, a 2 on 6, and a call for measure 3: the walk back
// clears 2 and sets open, the walk on clears 5 and sets afterEnd, then clears 6 and stops at 7,
// which has no 2.
void Staff::DeleteRepeatSections(int start, int end) {
  const RepeatWriter w{*this};
  bool open = false;
  bool afterEnd = false;
  for (int i = start - 1; i >= 0; --i) {
    if (!w.ClearBeforeDeleted(i, open)) break;
  }
  for (int i = start; i <= end; ++i) w.ClearDeleted(i, open, afterEnd);
  if (!open && !afterEnd) return;
  for (int i = end + 1; i < w.Count(); ++i) {
    if (!w.ClearAfterDeleted(i, open, afterEnd)) break;
  }
}

namespace {
// Measures a walk has left with nothing it could change, skipped by later walks; with path
// compression every skip is near constant. Marks stay valid while signs and numbers are only
// removed.
class SkipMarks {
 public:
  // step -1: walks towards measure 0; step +1: towards the last measure.
  SkipMarks(int count, int step) : next_(static_cast<size_t>(count)), step_(step) {
    for (int i = 0; i < count; ++i) next_[static_cast<size_t>(i)] = i;
  }

  // The first measure from i on, in the walk's direction, that is not marked; -1 or the count past the end.
  int Find(int i) {
    int root = i;
    while (Inside(root) && Next(root) != root) root = Next(root);
    // Points the measures passed straight at the result. With 3, 4 and 5 marked and step -1,
    // Find(5) gives 2 and leaves all three pointing at 2.
    while (Inside(i) && Next(i) != i) {
      const int after = Next(i);
      next_[static_cast<size_t>(i)] = root;
      i = after;
    }
    return root;
  }
  void Mark(int i) { next_[static_cast<size_t>(i)] = i + step_; }

 private:
  [[nodiscard]] bool Inside(int i) const { return i >= 0 && i < static_cast<int>(next_.size()); }
  [[nodiscard]] int Next(int i) const { return next_[static_cast<size_t>(i)]; }

  std::vector<int> next_;
  int step_;
};
}  // namespace

// Works on measures that have a start sign after the range's first measure or an end sign before
// its last. A range that exactly spans a single section therefore keeps it, as the signs sit on
// its borders.
void Staff::DeleteRepeatSectionsInsideRanges(const std::vector<IndexRange>& ranges) {
  const RepeatWriter w{*this};
  const int count = w.Count();
  // Backward walks change nothing on a measure without signs and without a 1; forward walks
  // looking for the end of an open section change nothing on a measure without an end and a 1.
  SkipMarks backward(count, -1);
  SkipMarks forwardOpen(count, +1);
  for (const IndexRange& range : ranges) {
    for (int i = range.First; i <= range.Last; ++i) {
      if (!((i != range.First && w.At(i).HasRepeatStart) || (i != range.Last && w.At(i).HasRepeatEnd))) continue;
      // As DeleteRepeatSections(i, i).
      bool open = false;
      bool afterEnd = false;
      for (int j = backward.Find(i - 1); j >= 0; j = backward.Find(j - 1)) {
        if (w.At(j).HasRepeatEnd) break;
        const bool goOn = w.ClearBeforeDeleted(j, open);
        // The measure now has neither a start sign nor a 1, and it had no end sign, so later walks
        // back can pass over it. One with an end sign stays unmarked, as it has to stop them.
        backward.Mark(j);
        if (!goOn) break;
      }
      w.ClearDeleted(i, open, afterEnd);
      for (int j = i + 1; (open || afterEnd) && j < count; ++j) {
        if (open) {
          // Skipping is right just while open is set: after an end sign the 2s count, and the
          // marks say nothing about them.
          j = forwardOpen.Find(j);
          if (j >= count) break;
        }
        const bool openHere = open;
        const bool goOn = w.ClearAfterDeleted(j, open, afterEnd);
        if (openHere) forwardOpen.Mark(j);
        if (!goOn) break;
      }
    }
  }
}

// Gives one state per run, or two when an end sign before the run's last measure follows a start
// sign in it. Success needs an end sign on the last measure and no other sign in the run.
std::vector<AddRepeatEndingState> Staff::AddRepeatEnding(const std::vector<int>& measureIndexes) {
  const RepeatWriter w{*this};
  std::vector<AddRepeatEndingState> states;
  const int last = w.Count() - 1;
  for (const IndexRange& run : GroupingUtils::IterateMeasureGroups(measureIndexes)) {
    const int F = run.First;
    const int L = run.Last;
    const AddRepeatEndingState startState =
        w.At(F).HasRepeatStart ? AddRepeatEndingState::FirstMeasureIsSelected : AddRepeatEndingState::NotInsideRepeatSection;
    if (w.At(L).HasRepeatEnd) {
      bool startSeen = false;
      bool twoSections = false;
      for (int i = F; i <= L; ++i) {
        if (i != L && w.At(i).HasRepeatEnd) {
          states.push_back(AddRepeatEndingState::SelectionHasTwoSections);
          if (startSeen) states.push_back(startState);
          twoSections = true;
          break;
        }
        if (w.At(i).HasRepeatStart) startSeen = true;
      }
      if (twoSections) continue;
      if (startSeen) {
        states.push_back(startState);
        continue;
      }
      // An older first ending that began before the run is cut back to it: with 1s on 2 to 4 and a
      // run of 3-4, measure 2 loses its 1, and 5 gets the 2.
      for (int i = F - 1; i >= 0 && w.Number(i) == 1; --i) w.SetNumber(i, 0);
      for (int i = F; i <= L; ++i) {
        if (w.Number(i) != 0) break;
        w.SetNumber(i, 1);
      }
      if (L != last && w.Number(L + 1) != 2) w.SetNumber(L + 1, 2);
      states.push_back(AddRepeatEndingState::Successful);
      continue;
    }

    int s = 0, e = 0;
    bool t = true;
    bool twoSections = false;
    for (int i = F; i < L; ++i) {
      if (w.At(i).HasRepeatStart && ++s == 2) {
        twoSections = true;
        break;
      }
      if (w.At(i).HasRepeatEnd && ++e == 2) {
        twoSections = true;
        break;
      }
      // t is false while a start sign seen in the run has no end sign after it. One end sign
      // followed by one start sign thus leaves t false, which means two sections.
      t = (t && !w.At(i).HasRepeatStart) || w.At(i).HasRepeatEnd;
    }
    if (twoSections) {
      states.push_back(AddRepeatEndingState::SelectionHasTwoSections);
    } else if (w.At(F).HasRepeatStart) {
      states.push_back(e > 0 ? AddRepeatEndingState::NotInsideRepeatSection
                             : AddRepeatEndingState::SectionIsNotSelectedUntilTheEnd);
    } else if (s == 1 && e == 1 && !t) {
      states.push_back(AddRepeatEndingState::SelectionHasTwoSections);
    } else if (s + e > 0) {
      states.push_back(AddRepeatEndingState::NotInsideRepeatSection);
    } else {
      // With no sign found in the run, the search goes outwards on both sides in step, and the
      // first sign met tells whether the run lies in a section.
      int j = F - 1, k = L + 1;
      while (true) {
        if (j < 0 || k > last) {
          states.push_back(AddRepeatEndingState::NotInsideRepeatSection);
          break;
        }
        if (w.At(j).HasRepeatEnd || w.At(k).HasRepeatStart) {
          states.push_back(AddRepeatEndingState::NotInsideRepeatSection);
          break;
        }
        if (w.At(k).HasRepeatEnd || w.At(j).HasRepeatStart) {
          states.push_back(AddRepeatEndingState::SectionIsNotSelectedUntilTheEnd);
          break;
        }
        --j;
        ++k;
      }
    }
  }
  return states;
}

// Clears the numbers of both endings around start..end; the signs stay. Going back, back2 means
// that 2s are being walked, so the end sign between the two endings does not stop the walk. For 1s
// on 3 and 4, an end sign on 4 and a 2 on 5, a call for 5 clears 4 and 3 as well.
void Staff::DeleteRepeatEnding(int start, int end) {
  const RepeatWriter w{*this};
  bool back2 = w.Number(start) == 2;
  for (int i = start - 1; i >= 0; --i) {
    if (w.At(i).HasRepeatEnd && !back2) break;
    const int number = w.Number(i);
    if (number == 1 || (number == 2 && back2)) {
      w.SetNumber(i, 0);
      back2 = number != 1;
    }
    if (w.At(i).HasRepeatStart) break;
  }
  const int endNumber = w.Number(end);
  for (int i = start; i <= end; ++i) w.SetNumber(i, 0);
  if (endNumber == 0) return;
  bool fwd2 = endNumber == 2;
  for (int i = end + 1; i < w.Count(); ++i) {
    const int number = w.Number(i);
    if (number == 0) {
      // Past the first ending of a section without a second ending: later sections keep theirs.
      if (fwd2 || w.At(i - 1).HasRepeatEnd) break;
      continue;
    }
    w.SetNumber(i, 0);
    if (number == 2) fwd2 = true;
  }
}

// open holds the start sign of the accepted section, depth counts starts not yet closed, plainEnd
// and afterEnd describe the end sign last passed, and runStart is the first 1 of a run not yet
// confirmed. For start signs on 0 and 2 and end signs on 4 and 6, the signs on 2 and 4 go and the
// section from 0 to 6 stays.
void Staff::FixRepeatSections() {
  const RepeatWriter w{*this};
  const int count = w.Count();
  std::vector<int> open;
  int depth = 0;
  bool firstPending = true;
  bool plainEnd = false;
  bool afterEnd = false;
  int runStart = -1;
  for (int i = 0; i < count; ++i) {
    Measure& measure = w.At(i);
    if (measure.RepeatEndingNumber > 2 || measure.RepeatEndingNumber < 0) w.SetNumber(i, 0);
    if (measure.HasRepeatStart) {
      if (open.empty()) {
        open.push_back(i);
      } else {
        w.SetStart(i, false);
      }
      ++depth;
      if (firstPending && i > 0) {
        for (int x = 0; x < i; ++x) w.SetNumber(x, 0);
      }
      firstPending = false;
    }
    // 4: outside or inside a section; 5: first-ending runs; 6: end of a section.
    int next = 4;
    if (plainEnd) {
      const int number = measure.RepeatEndingNumber;
      if (depth == 1 && (number == 0 || number == 1)) {
        plainEnd = false;
        afterEnd = false;
        next = 5;
      } else {
        w.SetNumber(i, 0);
      }
    } else if (afterEnd) {
      const int number = measure.RepeatEndingNumber;
      if (number == 1 && depth == 1) {
        next = 5;
      } else if (number == 1) {
        w.SetNumber(i, 0);
      } else {
        afterEnd = number != 0;
      }
    } else {
      if (!firstPending && depth != 1 && measure.RepeatEndingNumber != 0) w.SetNumber(i, 0);
      afterEnd = false;
    }
    if (next == 4) {
      if (depth != 1 && !firstPending) {
        runStart = -1;
        if (!measure.HasRepeatEnd) continue;
        // Either an end sign outside a section, or one that closes a nested start already removed.
        w.SetEnd(i, false);
        plainEnd = true;
        next = 6;
      } else {
        if (measure.RepeatEndingNumber == 2) w.SetNumber(i, 0);
        next = 5;
      }
    }
    if (next == 5) {
      if (measure.RepeatEndingNumber == 1) {
        if (runStart < 0) runStart = i;
      } else if (runStart >= 0) {
        // The 1s stopped before the end sign, so they are no first ending: 1s on 3 and 4 with none
        // on 5 clear 3 to 5.
        for (int x = runStart; x <= i; ++x) w.SetNumber(x, 0);
        runStart = -1;
      }
      if (!measure.HasRepeatEnd) continue;
      plainEnd = measure.RepeatEndingNumber == 0 && i + 1 < count && w.Number(i + 1) != 1;
      // A run of 1s ends with its section: carried on, a measure of the next section would clear
      // a first ending that reached this end.
      runStart = -1;
    }
    depth = std::max(0, depth - 1);
    if (depth == 0 && !open.empty()) open.pop_back();
    // An end sign came before a start sign, so its section is taken to begin at measure 0.
    if (firstPending) w.SetStart(0, true);
    firstPending = false;
    afterEnd = true;
  }
  if (!open.empty()) w.SetStart(open.front(), false);
  // A start sign on a first ending cannot stand: the whole section goes.
  for (int i = 0; i < count; ++i) {
    if (!(w.At(i).HasRepeatStart && w.Number(i) == 1)) continue;
    w.SetStart(i, false);
    int j = i;
    for (; j < count; ++j) {
      w.SetNumber(j, 0);
      if (w.At(j).HasRepeatEnd) {
        w.SetEnd(j, false);
        if (j + 1 < count && w.Number(j + 1) == 2) w.SetNumber(j + 1, 0);
        break;
      }
    }
    i = j;
  }
  ClearStrayEndingNumbers();
}

// Works out what may stay before writing. With a start sign on 1, an end sign on 4, 1s on 3 and 4
// and a 2 on 5, those three keep their numbers and the rest become 0.
void Staff::ClearStrayEndingNumbers() {
  const RepeatWriter w{*this};
  const int count = w.Count();
  // The number each measure may keep: 1 on a first ending, 2 on the second ending after it.
  std::vector<int> kept(static_cast<size_t>(count), 0);
  for (int start = 0; start < count; ++start) {
    if (!w.At(start).HasRepeatStart) continue;
    int end = start;
    while (end < count && !w.At(end).HasRepeatEnd) ++end;
    if (end == count) break;
    if (w.Number(end) == 1) {
      int first = end;
      while (first - 1 > start && w.Number(first - 1) == 1) --first;
      // The run of 1s stops short of the start sign, so a section of one measure keeps no first
      // ending.
      if (first > start) {
        for (int i = first; i <= end; ++i) kept[static_cast<size_t>(i)] = 1;
        for (int i = end + 1; i < count && w.Number(i) == 2 && !w.At(i).HasRepeatStart; ++i) {
          kept[static_cast<size_t>(i)] = 2;
        }
      }
    }
    start = end;
  }
  for (int i = 0; i < count; ++i) w.SetNumber(i, kept[static_cast<size_t>(i)]);
}

// Finds the limits for moving a sign. For a start sign these are the nearest end sign before it
// and its own end sign, -1 where there is none. For an end sign they are its own start sign, or
// -1, and the next start sign, or the measure count. The last value is the first of the 1s that
// lead up to the section's end, or -1.
void Staff::CalculateSupportValuesForRepeatSign(int measureIndex, RepeatSignType repeatSignType,
                                                int& previousRepeatSignMeasureIndex, int& nextRepeatSignMeasureIndex,
                                                int& repeatSectionNumberMeasureIndex) const {
  const int count = static_cast<int>(Measures.size());
  int sectionEnd = measureIndex;
  if (repeatSignType == RepeatSignType::Start) {
    previousRepeatSignMeasureIndex = -1;
    for (int i = measureIndex - 1; i >= 0; --i) {
      if (M(i).HasRepeatEnd) {
        previousRepeatSignMeasureIndex = i;
        break;
      }
    }
    nextRepeatSignMeasureIndex = -1;
    for (int i = measureIndex; i < count; ++i) {
      if (M(i).HasRepeatEnd) {
        nextRepeatSignMeasureIndex = i;
        break;
      }
    }
    sectionEnd = nextRepeatSignMeasureIndex;
  } else {
    previousRepeatSignMeasureIndex = -1;
    for (int i = measureIndex; i >= 0; --i) {
      if (M(i).HasRepeatStart) {
        previousRepeatSignMeasureIndex = i;
        break;
      }
    }
    nextRepeatSignMeasureIndex = count;
    for (int i = measureIndex + 1; i < count; ++i) {
      if (M(i).HasRepeatStart) {
        nextRepeatSignMeasureIndex = i;
        break;
      }
    }
  }
  repeatSectionNumberMeasureIndex = -1;
  if (sectionEnd >= 0 && sectionEnd < count && M(sectionEnd).RepeatEndingNumber == 1) {
    int first = sectionEnd;
    while (first - 1 >= 0 && M(first - 1).RepeatEndingNumber == 1) --first;
    repeatSectionNumberMeasureIndex = first;
  }
}

void Staff::MoveRepeatSign(int repeatSignMeasureIndex, int finalDestinationMeasureIndex, RepeatSignType repeatSignType,
                           int previousRepeatSignMeasureIndex, int nextRepeatSignMeasureIndex,
                           int repeatSectionNumberMeasureIndex) {
  (void)previousRepeatSignMeasureIndex;
  const RepeatWriter w{*this};
  const int r = repeatSignMeasureIndex;
  const int d = finalDestinationMeasureIndex;
  const int v = repeatSectionNumberMeasureIndex;
  const int last = w.Count() - 1;
  auto record = [this](int i) {
    changes.AddLegacyMeasureIndex(i);
    Changed(changes, i);
  };
  if (repeatSignType == RepeatSignType::End) {
    // Cleared before it is set, so a move onto the same measure keeps the sign.
    w.SetEnd(r, false);
    w.SetEnd(d, true);
    if (v == -1) {
      record(r);
      record(d);
    } else if (d <= r) {
      record(d);
      const int x = r == last ? r : r + 1;
      // The sign now stands before the first ending, so both endings go: with 1s on 5 and 6, a 2
      // on 7 and d = 3, measures 7, 6 and 5 are cleared.
      if (d < v) {
        for (int i = x; i >= 0 && w.Number(i) != 0; --i) {
          w.SetNumber(i, 0);
          record(i);
        }
      } else {
        // The first ending gets shorter: with 1s on 4 to 6 and d = 5, measures 7 and 6 are
        // cleared, then 6 gets the 2.
        for (int i = x; i > d; --i) {
          w.SetNumber(i, 0);
          record(i);
        }
        if (d + 1 <= last) {
          w.SetNumber(d + 1, 2);
          record(d + 1);
        }
      }
    } else {
      record(r);
      // The first ending grows: moving from 6 to 8 puts 1s on 7 and 8 and the 2 on 9.
      for (int i = r + 1; i <= d; ++i) {
        w.SetNumber(i, 1);
        record(i);
      }
      if (d != last) {
        w.SetNumber(d + 1, 2);
        record(d + 1);
      }
    }
  } else {
    w.SetStart(r, false);
    w.SetStart(d, true);
    record(r);
    if (v != -1 && d >= v) {
      // The start sign has reached the first ending, so both endings are cleared, up to the
      // measure after the end sign.
      const int to = std::min(nextRepeatSignMeasureIndex + 1, last);
      for (int i = v; i <= to; ++i) {
        w.SetNumber(i, 0);
        record(i);
      }
    } else {
      record(d);
    }
  }
  changes.SortLegacyMeasureIndexes();
}

// Expects the new measures to be in the staff already, with templateMeasure the neighbour they
// were added next to. They begin without signs or numbers, then take over what keeps the
// surrounding section whole.
void Staff::AdjustRepeatsAfterMeasuresInsertion(const Measure& templateMeasure, int insertionIndex, int nMeasuresToAdd,
                                                bool addInsideRepeatSection, bool addMeasureBefore) {
  const RepeatWriter w{*this};
  const int next = insertionIndex + nMeasuresToAdd;
  const int count = w.Count();
  for (int i = insertionIndex; i < next && i < count; ++i) {
    w.SetStart(i, false);
    w.SetEnd(i, false);
    w.SetNumber(i, 0);
  }
  const int number = templateMeasure.RepeatEndingNumber;
  const bool templateEnd = templateMeasure.HasRepeatEnd;
  if (number != 0) {
    if (addMeasureBefore) {
      if (next < count && insertionIndex - 1 >= 0 && w.Number(next) == 1 && w.Number(insertionIndex - 1) == 1) {
        UpdateRepeatEndingNumberInMeasures(templateMeasure, insertionIndex, nMeasuresToAdd);
      }
      ProcessRepeatEndingNumber2(insertionIndex, next);
    } else if (!addInsideRepeatSection && templateEnd) {
      if (next < count) ProcessRepeatEndingNumber2(insertionIndex, next);
      return;
    } else if (next >= count || w.Number(next) != 0) {
      UpdateRepeatEndingNumberInMeasures(templateMeasure, insertionIndex, nMeasuresToAdd);
    }
  }
  if (!templateEnd) return;
  if (addInsideRepeatSection && !addMeasureBefore && insertionIndex - 1 >= 0) {
    // The section grows: with the end sign on 4 and three measures inserted at 5, it moves to 7.
    w.SetEnd(insertionIndex - 1, false);
    w.SetEnd(next - 1, true);
    Changed(changes, insertionIndex - 1);
    Changed(changes, next - 1);
    return;
  }
  if (next < count) ProcessRepeatEndingNumber2(insertionIndex, next);
}

void Staff::UpdateRepeatEndingNumberInMeasures(const Measure& templateMeasure, int insertionIndex, int nMeasuresToAdd) {
  const RepeatWriter w{*this};
  for (int i = insertionIndex; i < insertionIndex + nMeasuresToAdd && i < w.Count(); ++i) {
    w.SetNumber(i, templateMeasure.RepeatEndingNumber);
  }
}

// Keeps the 2 at the front of the second ending: for measures inserted at 5 with the next old one
// at 8, a 2 on 8 moves to 5.
void Staff::ProcessRepeatEndingNumber2(int insertionIndex, int nextMeasureIndex) {
  const RepeatWriter w{*this};
  if (nextMeasureIndex < 0 || nextMeasureIndex >= w.Count() || w.Number(nextMeasureIndex) != 2) return;
  w.SetNumber(nextMeasureIndex, 0);
  w.SetNumber(insertionIndex, 2);
}

}  // namespace melodeck
