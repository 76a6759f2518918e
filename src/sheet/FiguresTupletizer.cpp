/*
 * Puts a tuplet sign on the first note of a range and later places it beyond whatever part of the
 * group reaches furthest. InstantiateTuplets takes the signs from the pool and stores them in the
 * notes; PositionTuplets then picks the side by stem direction, lets calculateOutmostNoteObject
 * measure the group and hands the result to the sign. Instantiation has to come first, since
 * positioning skips a range whose first note holds no sign. Both passes also skip ranges that do
 * not fit the note list.
 */
#include "sheet/FiguresTupletizer.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "score/Staff.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScorePools.h"
#include "sheet/TupletObject.h"

namespace melodeck {

TupletObject* FiguresTupletizer::InstantiateTuplet(const NoteObjects& noteObjects, IndexRange range) {
  NoteObject& first = *noteObjects.at(static_cast<size_t>(range.First));
  TupletObject* tuplet = ScorePools::Take(ScorePools::Tuplets);
  const auto& modification = first.Note ? first.Note->Length.TimeModification : std::nullopt;
  // Without a note or a time modification the sign reads 3, as for a triplet.
  tuplet->SetNumber(modification ? modification->Denominator : 3);
  // A range of one object, such as 4 to 4, shows its number without brackets.
  tuplet->SetBracketsShown(range.First != range.Last);
  tuplet->transform().SetParent(&first.transform(), false);
  // For a chord the size comes from its first member, not from the chord object itself.
  const engine::Vector3 scale =
      first.ChordNoteObjects.empty() ? engine::Vector3::one() : first.ChordNoteObjects.front()->transform().localScale();
  tuplet->transform().set_localScale(scale);
  return tuplet;
}

void FiguresTupletizer::InstantiateTuplets(const NoteObjects& notes, const std::vector<IndexRange>& noteRanges) {
  for (const IndexRange& range : noteRanges) {
    if (range.First < 0 || range.Last < range.First || static_cast<size_t>(range.Last) >= notes.size()) continue;
    notes[static_cast<size_t>(range.First)]->Tuplet = InstantiateTuplet(notes, range);
  }
}

// An empty index range leaves a null object and no point, which the caller has to test.
void FiguresTupletizer::calculateOutmostNoteObject(const NoteObjects& noteObjects, int startIndex, int endIndex, bool isTopmost,
                                                   NoteObject*& outmostNoteObj, std::optional<float>& outmostPoint) {
  const float sgn = isTopmost ? 1.0f : -1.0f;
  float best = isTopmost ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  outmostNoteObj = nullptr;
  outmostPoint.reset();
  for (int i = startIndex; i <= endIndex; ++i) {
    NoteObject& note = *noteObjects.at(static_cast<size_t>(i));
    NoteObject* candidate = &note;
    if (!note.ChordNoteObjects.empty()) {
      candidate = isTopmost ? note.ChordNoteObjects.front().get() : note.ChordNoteObjects.back().get();
    }
    const engine::Transform& t = candidate->transform();
    const float sy = t.localScale().y, y = t.localPosition().y;
    const float bodyScale = candidate->BodyTransform != nullptr ? candidate->BodyTransform->localScale().y : 1.0f;
    float p = y;
    if (note.IsRest()) {
      if (isTopmost && !candidate->RestQuaverTopRenderers.empty()) {
        p += sy * candidate->RestQuaverTopRenderers.back()->transform().localPosition().y;
      }
      // sgn pushes the point outwards: at height 0 and scale 1 a rest reaches 0.2 on top or -0.2
      // below.
      p += sy * sgn * 0.2f * bodyScale;
    } else if (note.IsInverted == isTopmost) {
      // The stem points away from this side.
      p = y + sy * sgn * 0.25f * bodyScale;
    } else {
      // The stem is measured from the chord member at its foot: the last for a stem up, the first
      // for an inverted note.
      NoteObject* base = note.ChordNoteObjects.empty() ? &note
                         : note.IsInverted ? note.ChordNoteObjects.front().get()
                                           : note.ChordNoteObjects.back().get();
      // No sgn here: the direction comes from the sign of the tail's y scale. A head at 1 with
      // scale 1 and tail scale 2 has its tip at 1 + 0.665 * 2 = 2.33.
      const float stem = base->TailTransform != nullptr ? base->TailTransform->localScale().y : 0.0f;
      p = base->transform().localPosition().y + base->transform().localScale().y * 0.665f * stem;
    }
    const bool beyond = isTopmost ? p > best + 0.001f : p < best - 0.001f;
    // Points within 0.001 count as equal and the head further out wins: against a best of 1.0, a
    // top point of 1.0005 takes over just when its head is higher.
    const bool tied = std::fabs(p - best) <= 0.001f && outmostNoteObj != nullptr &&
                      (isTopmost ? y > outmostNoteObj->transform().localPosition().y : y < outmostNoteObj->transform().localPosition().y);
    if (outmostNoteObj == nullptr || beyond || tied) {
      best = p;
      outmostNoteObj = candidate;
      outmostPoint = p;
    }
  }
}

void FiguresTupletizer::PositionTuplets(MeasureObject& measureObj, const std::vector<IndexRange>& noteRanges, bool allowInvert) {
  const NoteObjects& notes = measureObj.NoteObjects;
  for (const IndexRange& range : noteRanges) {
    if (range.First < 0 || range.Last < range.First || static_cast<size_t>(range.Last) >= notes.size()) continue;
    NoteObject& first = *notes[static_cast<size_t>(range.First)];
    if (!first.Tuplet) continue;
    // The range was tested against the drawn objects alone, so the model's note list needs its own
    // check before its stems are read.
    const bool down = allowInvert && static_cast<size_t>(range.Last) < measureObj.Measure->Notes.size() &&
                      Staff::AreStemsDown(measureObj.Measure->Notes, range.First, range.Last, measureObj.Measure->Clef);
    NoteObject* outmost = nullptr;
    std::optional<float> point;
    calculateOutmostNoteObject(notes, range.First, range.Last, !down, outmost, point);
    if (outmost != nullptr) first.Tuplet->PositionTuplet(notes, range, *outmost, !down, point);
  }
}

}  // namespace melodeck
