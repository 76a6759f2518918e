#pragma once

#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

#include "score/Score.h"
#include "score/support/EditBuilders.h"
#include "score/support/ScoreBuilders.h"
#include "sheet/selections/NoteSelectionChangeResult.h"

namespace melodeck {
inline void PrintTo(NoteSelectionChangeResult result, std::ostream* os) { *os << static_cast<int>(result); }
}  // namespace melodeck

// Small scores for the selection tests: every part holds one staff.
namespace selection_test {

inline melodeck::TimeSignature FourFour() { return melodeck::TimeSignature(4, 4); }

inline std::vector<melodeck::NotePtr> Quarters(int count) {
  std::vector<melodeck::NotePtr> notes;
  for (int i = 0; i < count; ++i) notes.push_back(score_test::MakeNote(1.0f, score_test::C4));
  return notes;
}

// A staff of 4/4 measures of four quarter notes.
inline melodeck::StaffPtr QuarterStaff(int measures) { return score_test::MakeStaff(FourFour(), measures, Quarters(4)); }

// One part per staff; parts listed in hidden are not visible.
inline std::shared_ptr<melodeck::Score> ScoreOf(std::vector<melodeck::StaffPtr> staves,
                                                const std::vector<int>& hidden = {}) {
  std::vector<melodeck::PartPtr> parts;
  for (auto& staff : staves) parts.push_back(score_test::MakePart("P", {staff}));
  for (int index : hidden) parts[static_cast<size_t>(index)]->IsVisible = false;
  return std::make_shared<melodeck::Score>(std::move(parts));
}

inline std::vector<melodeck::NoteIndex> Notes(std::initializer_list<melodeck::NoteIndex> indexes) { return indexes; }

}  // namespace selection_test
