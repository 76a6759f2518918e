#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "score/NoteIndex.h"
#include "score/Pitch.h"

namespace melodeck {

class Note;
class Staff;
class TieSlurScan;

// Mends ties and slurs after a change confined to measures firstMeasure..lastMeasure of a staff
// whose ties and slurs were mended before it (FixTiesAndSlurs(0, -1) would have changed nothing):
// the notes and the change log end as FixTiesAndSlurs(0, -1) would leave them, from a walk of the
// window and of what is tied or slurred across its edges. Made before the change, it notes how ties
// and slurs left the window; Repair, after it, mends. Where the staff outside does not fit a mended
// one, Repair mends the whole staff.
class LocalTieSlurRepair {
 public:
  LocalTieSlurRepair(Staff& staff, int firstMeasure, int lastMeasure);

  // absentAround(pitch), when given, is true where the caller knows that, before the change, no note
  // of the pitch stood before the window, or none after it.
  void Repair(const std::function<bool(const Pitch&)>& absentAround = {});

 private:
  // How ties of one pitch (or slurs) met the window before the change: whether the window's first
  // entry holding them ended one, whether its last started one.
  struct Edges {
    bool firstEnds = false;
    bool lastStarts = false;
  };
  struct PitchEdges {
    Pitch pitch;
    Edges edges;
    int firstEntry = -1;
    int lastEntry = -1;
  };
  // What is open where the walk of the window starts, whether the staff after the window expects
  // one open, and the entry after the window that ends it.
  struct EdgePlan {
    std::optional<NoteIndex> openBefore;
    bool openAfter = false;
    NoteIndex endAfter;
  };
  struct PitchPlan {
    Pitch pitch;
    EdgePlan plan;
  };

  // look(entry) tells what an entry holds of the ties or slurs planned; false when the staff around
  // the window does not fit a mended one.
  template <typename Look>
  [[nodiscard]] bool Plan(const std::optional<Edges>& known, Look look, EdgePlan& plan) const;
  void Settle(const TieSlurScan& scan, const std::vector<PitchPlan>& pitches, const std::optional<EdgePlan>& slur);

  Staff& staff_;
  int first_;
  int last_;
  int measureCount_;
  std::vector<PitchEdges> pitches_;
  std::optional<Edges> slurs_;
};

}  // namespace melodeck
