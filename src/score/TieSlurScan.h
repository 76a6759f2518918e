#pragma once

#include <utility>
#include <vector>

#include "score/NoteIndex.h"
#include "score/Pitch.h"

namespace melodeck {

class Note;
class Staff;

// The tie and slur repair's walk in staff order. Each visited entry is mended against what is open
// before it (one slur; one tie per pitch), recording every measure it changes in the staff's log;
// Finish clears what is still open.
class TieSlurScan {
 public:
  explicit TieSlurScan(Staff& staff) : staff_(staff) {}

  void VisitMeasure(int measureIndex);
  void Finish();

  // What is open between two entries: the slur's first entry and its measure, a tie's start.
  void OpenSlur(Note* entry, int measureIndex) {
    openSlur_ = entry;
    openSlurMeasure_ = measureIndex;
  }
  void OpenTie(const Pitch& pitch, const NoteIndex& start) { openTies_.emplace_back(pitch, start); }
  [[nodiscard]] Note* OpenSlurEntry() const { return openSlur_; }
  [[nodiscard]] int OpenSlurMeasure() const { return openSlurMeasure_; }
  // The start of the open tie of a pitch; nullptr when none is open.
  [[nodiscard]] const NoteIndex* OpenTieOf(const Pitch& pitch) const;

 private:
  using OpenTies = std::vector<std::pair<Pitch, NoteIndex>>;
  OpenTies::iterator FindTie(const Pitch& pitch);
  void VisitEntry(Note& base, int measureIndex, int noteIndex);

  Staff& staff_;
  Note* openSlur_ = nullptr;
  int openSlurMeasure_ = -1;
  OpenTies openTies_;
};

}  // namespace melodeck
