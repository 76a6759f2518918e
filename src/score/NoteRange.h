#pragma once

#include <string>

#include "score/NoteIndex.h"

namespace melodeck {

// A run of notes of one staff, both ends inclusive.
class NoteRange {
 public:
  NoteIndex First;
  NoteIndex Last;
  int StaffIndexInScore = 0;

  NoteRange() = default;
  NoteRange(int staffIndexInScore, NoteIndex first, NoteIndex last)
      : First(first), Last(last), StaffIndexInScore(staffIndexInScore) {}

  [[nodiscard]] std::string ToString() const {
    return "[" + First.ToString() + " to " + Last.ToString() + "] in staff " + std::to_string(StaffIndexInScore);
  }

  bool operator==(const NoteRange&) const = default;
};

}  // namespace melodeck
