#include "score/LocalTieSlurRepair.h"

#include <algorithm>

#include "score/Staff.h"
#include "score/StaffEditing.h"
#include "score/TieSlurScan.h"

namespace melodeck {

using staff_editing::Changed;

namespace {

// Calls f(sounding note, index in the chord or -1) for each sounding note of an entry, as the
// repair's walk sees them.
template <typename F>
void ForEachSounding(Note& entry, F&& f) {
  if (!entry.IsChord()) {
    f(entry, -1);
    return;
  }
  for (size_t k = 0; k < entry.ChordNotes.size(); ++k) f(*entry.ChordNotes[k], static_cast<int>(k));
}

// What an entry holds of one pitch's ties or of slurs: a note of the pitch (a slur flag), an end, a
// start (the index in the chord of the last note of the pitch starting a tie; -1 for a slur).
struct Mark {
  bool has = false;
  bool ends = false;
  int start = -2;
  [[nodiscard]] bool starts() const { return start != -2; }
};

Mark TieMark(Note& entry, const Pitch& pitch) {
  Mark found;
  ForEachSounding(entry, [&](const Note& sounding, int k) {
    if (!sounding.Pitch || !(*sounding.Pitch == pitch)) return;
    found.has = true;
    found.ends |= sounding.IsEndOfTie;
    if (sounding.IsStartOfTie) found.start = k;
  });
  return found;
}

bool IsSlurFlagged(const Note& entry) { return entry.IsStartOfSlur || entry.IsEndOfSlur; }

Mark SlurMark(const Note& entry) {
  return {IsSlurFlagged(entry), entry.IsEndOfSlur, entry.IsStartOfSlur ? -1 : -2};
}

// The entries of a staff one by one: forward from a position on, or backward from just before it.
class EntryWalk {
 public:
  enum class Direction { Forward, Backward };
  EntryWalk(const Staff& staff, const NoteIndex& from, Direction direction)
      : staff_(staff), direction_(direction), measure_(from.MeasureIndex), note_(from.NoteIndexInMeasure) {}

  bool Next(NoteIndex& at, Note*& entry) {
    const int measures = static_cast<int>(staff_.Measures.size());
    if (direction_ == Direction::Forward) {
      while (measure_ < measures && note_ >= Count(measure_)) {
        ++measure_;
        note_ = 0;
      }
      if (measure_ >= measures) return false;
      at = NoteIndex(measure_, note_++, -1);
    } else {
      if (measure_ >= measures) {
        measure_ = measures;
        note_ = 0;
      } else {
        note_ = std::min(note_, Count(measure_));
      }
      while (note_ <= 0) {
        if (measure_ <= 0) return false;
        note_ = Count(--measure_);
      }
      at = NoteIndex(measure_, --note_, -1);
    }
    entry = staff_.Measures[static_cast<size_t>(at.MeasureIndex)]->Notes[static_cast<size_t>(at.NoteIndexInMeasure)].get();
    return true;
  }

 private:
  [[nodiscard]] int Count(int measureIndex) const { return staff_.Measures[static_cast<size_t>(measureIndex)]->Count(); }

  const Staff& staff_;
  Direction direction_;
  int measure_;
  int note_;
};

using Direction = EntryWalk::Direction;

}  // namespace

LocalTieSlurRepair::LocalTieSlurRepair(Staff& staff, int firstMeasure, int lastMeasure)
    : staff_(staff),
      first_(std::max(0, firstMeasure)),
      last_(std::min(lastMeasure, static_cast<int>(staff.Measures.size()) - 1)),
      measureCount_(static_cast<int>(staff.Measures.size())) {
  int ordinal = 0;
  for (int m = first_; m <= last_; ++m) {
    for (const NotePtr& entry : staff_[m]->Notes) {
      if (IsSlurFlagged(*entry)) {
        if (!slurs_) slurs_ = Edges{entry->IsEndOfSlur, false};
        slurs_->lastStarts = entry->IsStartOfSlur;
      }
      ForEachSounding(*entry, [&](const Note& sounding, int) {
        if (!sounding.Pitch) return;
        auto held = std::find_if(pitches_.begin(), pitches_.end(),
                                 [&](const PitchEdges& e) { return e.pitch == *sounding.Pitch; });
        if (held == pitches_.end()) {
          pitches_.push_back({*sounding.Pitch, {}, ordinal, -1});
          held = std::prev(pitches_.end());
        }
        if (held->lastEntry != ordinal) {
          held->lastEntry = ordinal;
          held->edges.lastStarts = false;
        }
        if (held->firstEntry == ordinal) held->edges.firstEnds |= sounding.IsEndOfTie;
        held->edges.lastStarts |= sounding.IsStartOfTie;
      });
      ++ordinal;
    }
  }
}

template <typename Look>
bool LocalTieSlurRepair::Plan(const std::optional<Edges>& known, Look look, EdgePlan& plan) const {
  const Staff& staff = staff_;
  const int first = first_;
  const int last = last_;
  NoteIndex at;
  Note* entry = nullptr;
  bool endFound = false;
  EntryWalk back(staff, NoteIndex(first, 0, -1), Direction::Backward);
  if (known) {
    // In a mended staff one is open where the window starts when the window's first entry holding
    // it ends one; it started on the nearest such entry before.
    if (known->firstEnds) {
      while (!plan.openBefore && back.Next(at, entry)) {
        const Mark mark = look(*entry);
        if (!mark.has) continue;
        if (!mark.starts()) return false;
        plan.openBefore = NoteIndex(at.MeasureIndex, at.NoteIndexInMeasure, mark.start);
      }
      if (!plan.openBefore) return false;
    }
    plan.openAfter = known->lastStarts;
  } else {
    // What the window did not hold is open across the whole window or not at all. The nearest entry
    // holding it before the window says which, and so does the nearest after it (ending one or
    // not); whichever is met first.
    EntryWalk ahead(staff, NoteIndex(last + 1, 0, -1), Direction::Forward);
    for (;;) {
      if (!back.Next(at, entry)) {
        if (endFound) return false;
        break;
      }
      const Mark before = look(*entry);
      if (before.has) {
        if (before.starts()) {
          plan.openBefore = NoteIndex(at.MeasureIndex, at.NoteIndexInMeasure, before.start);
        } else if (endFound) {
          return false;
        }
        break;
      }
      if (endFound) continue;
      if (!ahead.Next(at, entry)) break;
      const Mark after = look(*entry);
      if (!after.has) continue;
      if (!after.ends) break;
      endFound = true;
      plan.endAfter = at;
    }
    plan.openAfter = plan.openBefore.has_value();
  }
  if (!plan.openAfter || endFound) return true;
  // What is open after the window ends on the next entry holding it.
  EntryWalk ahead(staff, NoteIndex(last + 1, 0, -1), Direction::Forward);
  while (ahead.Next(at, entry)) {
    const Mark mark = look(*entry);
    if (!mark.has) continue;
    plan.endAfter = at;
    return mark.ends;
  }
  return false;
}

void LocalTieSlurRepair::Repair(const std::function<bool(const Pitch&)>& absentAround) {
  if (first_ > last_) return;
  if (static_cast<int>(staff_.Measures.size()) != measureCount_) {
    staff_.FixTiesAndSlurs(0, -1);
    return;
  }
  std::vector<PitchPlan> pitches;
  for (const PitchEdges& held : pitches_) pitches.push_back({held.pitch, {}});
  const size_t known = pitches.size();
  bool flagged = false;
  for (int m = first_; m <= last_; ++m) {
    for (const NotePtr& entry : staff_[m]->Notes) {
      flagged |= IsSlurFlagged(*entry);
      ForEachSounding(*entry, [&](const Note& sounding, int) {
        if (!sounding.Pitch) return;
        const bool planned = std::any_of(pitches.begin(), pitches.end(),
                                         [&](const PitchPlan& p) { return p.pitch == *sounding.Pitch; });
        if (!planned) pitches.push_back({*sounding.Pitch, {}});
      });
    }
  }
  // Slurs matter only where the window holds or held a slur flag.
  std::optional<EdgePlan> slur;
  bool fits = true;
  if (slurs_ || flagged) {
    slur.emplace();
    fits = Plan(slurs_, SlurMark, *slur);
  }
  for (size_t i = 0; fits && i < pitches.size(); ++i) {
    const Pitch pitch = pitches[i].pitch;
    // A pitch new to the window with no note on one side of it has no tie across it.
    if (i >= known && absentAround && absentAround(pitch)) continue;
    fits = Plan(i < known ? std::optional<Edges>(pitches_[i].edges) : std::nullopt,
                [&pitch](Note& entry) { return TieMark(entry, pitch); }, pitches[i].plan);
  }
  if (!fits) {
    staff_.FixTiesAndSlurs(0, -1);
    return;
  }

  TieSlurScan scan(staff_);
  if (slur && slur->openBefore) {
    const NoteIndex& start = *slur->openBefore;
    scan.OpenSlur(staff_.At(start.MeasureIndex, start.NoteIndexInMeasure).get(), start.MeasureIndex);
  }
  for (const PitchPlan& pitch : pitches) {
    if (pitch.plan.openBefore) scan.OpenTie(pitch.pitch, *pitch.plan.openBefore);
  }
  for (int m = first_; m <= last_; ++m) scan.VisitMeasure(m);
  Settle(scan, pitches, slur);
}

// What the rest of the walk would change once past the window: until its state meets the one the
// mended staff had there, only at the next entry holding each pitch (and the next slur flag).
void LocalTieSlurRepair::Settle(const TieSlurScan& scan, const std::vector<PitchPlan>& pitches,
                                const std::optional<EdgePlan>& slur) {
  MeasuresChanges& changes = staff_.Changes();
  for (const auto& [pitch, plan] : pitches) {
    const NoteIndex* open = scan.OpenTieOf(pitch);
    if (open && !plan.openAfter) {
      // The next note of the pitch starts a tie, or none comes: the open start is cleared.
      staff_[*open]->IsStartOfTie = false;
      Changed(changes, open->MeasureIndex);
    } else if (open) {
      // The tie ends after the window: every note of the pitch between is tied through.
      EntryWalk ahead(staff_, NoteIndex(open->MeasureIndex, open->NoteIndexInMeasure + 1, -1), Direction::Forward);
      NoteIndex at;
      Note* entry = nullptr;
      while (ahead.Next(at, entry) && at.MeasureIndex <= last_) {
        Note* tied = entry->NoteWithPitch(pitch);
        if (tied && !(tied->IsStartOfTie && tied->IsEndOfTie)) {
          tied->IsStartOfTie = tied->IsEndOfTie = true;
          Changed(changes, at.MeasureIndex);
        }
      }
    } else if (plan.openAfter) {
      // The tie that ended after the window has lost its start.
      ForEachSounding(*staff_.At(plan.endAfter.MeasureIndex, plan.endAfter.NoteIndexInMeasure),
                      [&, &pitch = pitch, &plan = plan](Note& sounding, int) {
                        if (sounding.IsEndOfTie && sounding.Pitch && *sounding.Pitch == pitch) {
                          sounding.IsEndOfTie = false;
                          Changed(changes, plan.endAfter.MeasureIndex);
                        }
                      });
    }
  }
  if (!slur) return;
  if (Note* open = scan.OpenSlurEntry(); open && !slur->openAfter) {
    open->IsStartOfSlur = false;
    Changed(changes, scan.OpenSlurMeasure());
  } else if (!open && slur->openAfter) {
    staff_.At(slur->endAfter.MeasureIndex, slur->endAfter.NoteIndexInMeasure)->IsEndOfSlur = false;
    Changed(changes, slur->endAfter.MeasureIndex);
  }
}

}  // namespace melodeck
