/*
 * Repairs tie and slur flags so that starts and ends pair up, walking a staff's entries in order.
 * Each entry closes what is open before it opens anything new, and Finish strips the starts that
 * never met an end. State carries over from one measure to the next, so measures must be visited
 * in ascending order with Finish last, and the entry held as the open slur must stay in place
 * until then.
 */
#include "score/TieSlurScan.h"

#include "score/Staff.h"
#include "score/StaffEditing.h"

namespace melodeck {

using staff_editing::Changed;

const NoteIndex* TieSlurScan::OpenTieOf(const Pitch& pitch) const {
  for (const auto& [open, start] : openTies_) {
    if (open == pitch) return &start;
  }
  return nullptr;
}

TieSlurScan::OpenTies::iterator TieSlurScan::FindTie(const Pitch& pitch) {
  for (auto it = openTies_.begin(); it != openTies_.end(); ++it) {
    if (it->first == pitch) return it;
  }
  return openTies_.end();
}

void TieSlurScan::VisitMeasure(int measureIndex) {
  Measure& measure = *staff_[measureIndex];
  for (int j = 0; j < measure.Count(); ++j) VisitEntry(*measure.Notes[static_cast<size_t>(j)], measureIndex, j);
}

void TieSlurScan::VisitEntry(Note& base, int i, int j) {
  MeasuresChanges& changes = staff_.Changes();
  // The end is handled first, so an entry with both flags closes one slur and opens the next.
  if (base.IsEndOfSlur) {
    if (!openSlur_) {
      base.IsEndOfSlur = false;
      Changed(changes, i);
    }
    openSlur_ = base.IsStartOfSlur ? &base : nullptr;
    openSlurMeasure_ = i;
  } else if (base.IsStartOfSlur) {
    // A start inside an open slur wins: the earlier start loses its flag, as only one slur can be
    // open.
    if (openSlur_) {
      openSlur_->IsStartOfSlur = false;
      Changed(changes, openSlurMeasure_);
    }
    openSlur_ = &base;
    openSlurMeasure_ = i;
  }
  if (base.IsChord() && Staff::RemoveChordTiesInRepeatedPitches(base)) Changed(changes, i);

  for (int k = 0; k < base.GetNoteCount(); ++k) {
    Note& sounding = base.GetNote(k);
    if (!sounding.IsEndOfTie) continue;
    // A note without a pitch can't match, so its end flag is cleared like that of an unmatched
    // end.
    auto open = sounding.Pitch ? FindTie(*sounding.Pitch) : openTies_.end();
    if (open == openTies_.end()) {
      sounding.IsEndOfTie = false;
      Changed(changes, i);
      continue;
    }
    // Notes of this pitch between start and end become links of the chain: with C tied over an
    // unflagged C to a third C, the middle one gets both flags.
    const std::vector<NoteIndex> between = staff_.IterateNotesBetween(open->second, NoteIndex(i, j, -1), false, false);
    for (const NoteIndex& index : between) {
      Note* tied = staff_.At(index.MeasureIndex, index.NoteIndexInMeasure)->NoteWithPitch(*sounding.Pitch);
      if (tied && !(tied->IsStartOfTie && tied->IsEndOfTie)) {
        tied->IsStartOfTie = tied->IsEndOfTie = true;
        Changed(changes, index.MeasureIndex);
      }
    }
    // Erased last because the loop above still needs the start index.
    openTies_.erase(open);
  }
  for (int k = 0; k < base.GetNoteCount(); ++k) {
    Note& sounding = base.GetNote(k);
    if (!sounding.IsStartOfTie) continue;
    if (!sounding.Pitch) {
      sounding.IsStartOfTie = false;
      Changed(changes, i);
      continue;
    }
    const NoteIndex here(i, j, base.IsChord() ? k : -1);
    auto open = FindTie(*sounding.Pitch);
    // A second start of a pitch before its end replaces the first, which keeps one open tie per
    // pitch.
    if (open != openTies_.end()) {
      staff_[open->second]->IsStartOfTie = false;
      Changed(changes, open->second.MeasureIndex);
      open->second = here;
    } else {
      openTies_.emplace_back(*sounding.Pitch, here);
    }
  }
}

void TieSlurScan::Finish() {
  MeasuresChanges& changes = staff_.Changes();
  if (openSlur_) {
    openSlur_->IsStartOfSlur = false;
    Changed(changes, openSlurMeasure_);
    openSlur_ = nullptr;
  }
  for (const auto& [pitch, index] : openTies_) {
    staff_[index]->IsStartOfTie = false;
    Changed(changes, index.MeasureIndex);
  }
  openTies_.clear();
}

}  // namespace melodeck
