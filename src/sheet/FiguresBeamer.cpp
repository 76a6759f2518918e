/*
 * Creates beam objects for a measure's beam groups and later places them together with the stems
 * they join. CreateBeams hangs a group's beams on one owner, the head at the stem's base of the
 * group's first note, and PositionBeams finds them again through that same head. The note list
 * must therefore keep its order between the two calls, and a stem that turns has to carry its
 * beams along. Groups without a usable first-level range are skipped in both.
 */
#include "sheet/FiguresBeamer.h"

#include "engine/core/GameObject.h"
#include "score/Staff.h"
#include "sheet/BeamObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScorePools.h"

namespace melodeck {

namespace {
// Rejects negative, reversed and overlong ranges, so that the unchecked indexing that follows
// stays inside the list.
bool Within(const FiguresBeamer::NoteObjects& notes, const IndexRange& r) {
  return r.First >= 0 && r.Last >= r.First && static_cast<size_t>(r.Last) < notes.size();
}
}  // namespace

void FiguresBeamer::CreateBeams(const NoteObjects& noteObjects, const std::vector<BeamGroup>& beamGroups, bool enableColliders) {
  for (const BeamGroup& group : beamGroups) {
    if (!group.Contains(1) || group[1]->empty() || !Within(noteObjects, group[1]->front())) continue;
    NoteObject& owner = *noteObjects[static_cast<size_t>(group[1]->front().First)]->GetNoteFarthestFromTailTip();
    // Levels count from 1 and may have gaps. Level 1 spans the group, and a higher level can hold
    // several shorter ranges, with one beam object made for each.
    for (int level = 1; level <= group.Count(); ++level) {
      if (!group.Contains(level)) continue;
      for (const IndexRange& range : *group[level]) {
        BeamObject* beam = ScorePools::Take(ScorePools::Beams);
        beam->transform().SetParent(&owner.transform(), false);
        // Among the beams only level 1 can be hit, so stacked beams do not compete for the
        // pointer.
        if (beam->BoxCollider != nullptr) beam->BoxCollider->set_enabled(enableColliders && level == 1);
        beam->Range = range;
        beam->Level = level;
        owner.Beams.emplace_back(beam);
      }
    }
  }
}

void FiguresBeamer::GetFarthestNoteObjects(const NoteObjects& noteObjects, int startIndex, int endIndex, NoteObject*& topmostObj,
                                           NoteObject*& bottommostObj) {
  topmostObj = bottommostObj = nullptr;
  for (int i = startIndex; i <= endIndex; ++i) {
    NoteObject& note = *noteObjects.at(static_cast<size_t>(i));
    // Chord members are stored from top to bottom, so front is the highest head and back the
    // lowest. A single note stands for both.
    NoteObject* high = note.ChordNoteObjects.empty() ? &note : note.ChordNoteObjects.front().get();
    NoteObject* low = note.ChordNoteObjects.empty() ? &note : note.ChordNoteObjects.back().get();
    if (topmostObj == nullptr || high->transform().localPosition().y > topmostObj->transform().localPosition().y) topmostObj = high;
    if (bottommostObj == nullptr || low->transform().localPosition().y < bottommostObj->transform().localPosition().y) {
      bottommostObj = low;
    }
  }
}

void FiguresBeamer::PositionBeams(const NoteObjects& noteObjects, const std::vector<BeamGroup>& beamGroups,
                                  const std::vector<NotePtr>* notes, const Clef* clef, bool allowInvert) {
  for (const BeamGroup& group : beamGroups) {
    if (!group.Contains(1) || group[1]->empty()) continue;
    const IndexRange range = group[1]->front();
    if (!Within(noteObjects, range)) continue;
    bool down = false;
    if (notes != nullptr && clef != nullptr) {
      // One direction is chosen for the whole range. It stays up when inverting is not allowed or
      // the range runs past the model notes.
      down = allowInvert && static_cast<size_t>(range.Last) < notes->size() && Staff::AreStemsDown(*notes, range.First, range.Last, *clef);
      for (int i = range.First; i <= range.Last; ++i) {
        NoteObject& note = *noteObjects[static_cast<size_t>(i)];
        if (note.IsRest()) continue;
        // The base head is read before SetInverted, because turning the stem changes which member
        // it is.
        NoteObject* baseBefore = note.GetNoteFarthestFromTailTip();
        if (note.SetInverted(down) && !note.ChordNoteObjects.empty()) {
          // The beams stay with the chord note at the stem's base.
          NoteObject* baseNow = note.GetNoteFarthestFromTailTip();
          int from = -1, to = -1;
          for (size_t k = 0; k < note.ChordNoteObjects.size(); ++k) {
            if (note.ChordNoteObjects[k].get() == baseBefore) from = static_cast<int>(k);
            if (note.ChordNoteObjects[k].get() == baseNow) to = static_cast<int>(k);
          }
          if (from >= 0 && to >= 0 && from != to) note.SwitchBeamsBetweenChordNotes(from, to);
        }
      }
    }
    NoteObject *top = nullptr, *bottom = nullptr;
    GetFarthestNoteObjects(noteObjects, range.First, range.Last, top, bottom);
    // Stems pointing down are measured from the lowest head and stems pointing up from the
    // highest, so the beam lies beyond all heads on its side.
    NoteObject* reference = down ? bottom : top;
    const float y = reference->transform().position().y;
    // This lookup comes after the stems are turned, so it yields the member to which the beams
    // were moved.
    NoteObject& owner = *noteObjects[static_cast<size_t>(range.First)]->GetNoteFarthestFromTailTip();
    for (auto& beam : owner.Beams) {
      // A beam over a single note is a stub, and on the group's first note it is reversed. In a
      // group 3 to 5, a stub 3 to 3 gets true and a stub 5 to 5 gets false.
      const bool reverse = beam->Range.First == beam->Range.Last && beam->Range.First == range.First;
      beam->PositionBeam(noteObjects, beam->Range.First, beam->Range.Last, y, beam->Level, group.Count(), down, reverse);
    }
    // The stems are scaled once for the whole range through the first beam, after the beams have
    // their final places.
    if (!owner.Beams.empty()) owner.Beams.front()->ScaleTails(noteObjects, range.First, range.Last);
  }
}

}  // namespace melodeck
