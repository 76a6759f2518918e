/*
 * Turns a pointer's world position into what it means for one measure: the note under it, the time
 * and pitch a new note would take, the chord member nearest to it, or the measure a dragged repeat
 * sign would land in. The tests bring the point into the measure's own space, search the notes by
 * x, snap, and give the result back in world space. The searches read the local positions of the
 * note objects, so the notes must already be placed from left to right, with NoteOffsets and
 * ActualNotesWidth matching that placement.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "score/ClefTypeExtensions.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/SheetConfig.h"

namespace melodeck {

using HoverData = SheetActionsUtils::MeasureHoverData;

namespace {
// Each test writes through this reference and returns a copy, so a given record and the returned
// one agree. Clearing first keeps values of an earlier hover, such as IndexInChord, out of fields
// that the current test leaves unset.
HoverData& Fresh(HoverData* given, HoverData& local) {
  if (given == nullptr) return local;
  given->Clear();
  return *given;
}

float NoteX(const std::vector<engine::Ref<NoteObject>>& notes, int i) {
  return notes[static_cast<size_t>(i)]->transform().localPosition().x;
}

// The chord note nearest to a point of the measure's space; the first of equally near ones.
int NearestChordNote(NoteObject& chord, engine::Vector2 p) {
  const engine::Vector3 base = chord.transform().localPosition();
  // An empty chord also gives 0, so callers look at ChordNoteObjects before they use the index.
  int best = 0;
  float bestDistance = 0;
  for (size_t i = 0; i < chord.ChordNoteObjects.size(); ++i) {
    // Chord members are placed relative to their chord, so its position is added to compare them
    // with a point of the measure.
    const engine::Vector3 q = base + chord.ChordNoteObjects[i]->transform().localPosition();
    const float d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    if (i == 0 || d < bestDistance) best = static_cast<int>(i), bestDistance = d;
  }
  return best;
}
// Narrows [lo, hi] around x from the probe in its middle; true when the probe's note stands at x.
bool Bisect(const std::vector<engine::Ref<NoteObject>>& notes, float x, int& lo, int& hi, int& probe) {
  // Needs note positions that rise with the index. With notes at 0, 10, 20, 30 and x 13, the probe
  // goes from 2 to 1 and the loop ends with lo 1, hi 2, probe 1. One or two notes never enter the
  // loop, so the callers must still compare the probe and the ends themselves.
  while (lo < hi - 1) {
    const float px = NoteX(notes, probe);
    if (px < x) {
      lo = probe;
    } else if (px > x) {
      hi = probe;
    } else {
      return true;
    }
    probe = (lo + hi) / 2;
  }
  return false;
}
}  // namespace

// Gives 0 for an empty measure and for an x left of the first note, so the result is no proof that
// a note exists there.
int MeasureObject::BinarySearchClosestNoteToLeftX(float x) const {
  const int n = static_cast<int>(NoteObjects.size());
  if (n == 0) return 0;
  int lo = 0, hi = n - 1, probe = n / 2;
  if (Bisect(NoteObjects, x, lo, hi, probe)) return probe;
  if (NoteX(NoteObjects, probe) >= x) return lo + hi < 2 ? 0 : probe - 1;
  if (probe == n - 1) return probe;
  // While hi stays at n - 1 the last note is never probed, so it is tested here. With notes at 0,
  // 10, 20, 30 and x 35 the probe ends on 2, and the last note at 30 makes the result 3.
  return NoteX(NoteObjects, n - 1) <= x ? probe + 1 : probe;
}

int MeasureObject::BinarySearchClosestNoteX(float x) const {
  const int n = static_cast<int>(NoteObjects.size());
  if (n == 0) return 0;
  int lo = 0, hi = n - 1, probe = n / 2;
  if (Bisect(NoteObjects, x, lo, hi, probe)) return probe;
  // The probe now stands beside x, so the nearest note is either the probe or its neighbour on the
  // side of x. At the ends of the measure the neighbour is a note that exists, possibly the probe
  // itself.
  const float px = NoteX(NoteObjects, probe);
  int neighbour;
  if (px < x) {
    neighbour = probe == n - 1 ? probe : probe + 1;
  } else {
    neighbour = lo + hi < 2 ? 0 : probe - 1;
  }
  const float dp = std::fabs(px - x), dn = std::fabs(NoteX(NoteObjects, neighbour) - x);
  // At equal distance the neighbour wins: notes at 0, 10, 20 and x 15 leave the probe on 1 and
  // give 2.
  return dp < dn ? probe : neighbour;
}

void MeasureObject::DivideTimeSignatureForSnapping(const melodeck::TimeSignature& ts, float& snappingSpaceLength,
                                                   int& nSnappingSpaces) {
  snappingSpaceLength = ts.BeatValue;
  nSnappingSpaces = ts.NBeats;
  // Pairs of beats are merged until at most 8 spaces remain. 12 beats become 6 spaces of two
  // beats; 9 become 5, since the count is rounded up, and the last space then reaches past the end
  // of the measure.
  while (nSnappingSpaces > 8) {
    nSnappingSpaces = (nSnappingSpaces + 1) / 2;
    snappingSpaceLength *= 2;
  }
}

// xPosition and xSnapPosition are counted from the first note, as noteOffsets are, and not from
// the measure's centre. The measure needs a note for each offset, because the clamped index is
// used on both.
void MeasureObject::CalculateSnappingPositionX(float xPosition, const melodeck::Measure& measure, int noteIndexInMeasure,
                                               const std::vector<float>& noteOffsets, float notesWidth, float& xSnapPosition,
                                               float& snapTime) {
  if (noteOffsets.empty() || xPosition <= noteOffsets.front()) {
    xSnapPosition = 0;
    snapTime = 0;
    return;
  }
  const int k = std::clamp(noteIndexInMeasure, 0, static_cast<int>(noteOffsets.size()) - 1);
  const bool isLast = k == static_cast<int>(noteOffsets.size()) - 1;
  const float o = noteOffsets[static_cast<size_t>(k)];
  const float t = measure.CalculateTimeOfNoteAt(k);
  const float v = measure[k]->Length.Value;
  // A note's room reaches to the next note's offset; the last one gets what is left of notesWidth.
  // With offsets 0 and 40 and a width of 100, the last note has 60.
  const float w = isLast ? notesWidth - (noteOffsets.back() - noteOffsets.front()) : noteOffsets[static_cast<size_t>(k) + 1] - o;
  // A note that takes no room snaps to its start.
  const float pointer = w > 0 && v > 0 ? t + (xPosition - o) / w * v : t;
  float step = 0;
  int count = 0;
  DivideTimeSignatureForSnapping(measure.TimeSignature, step, count);
  float best = t;
  auto consider = [&](float candidate) {
    // The strict comparison keeps the earlier candidate when two are equally near, and the note's
    // own start is the first candidate.
    if (std::fabs(candidate - pointer) < std::fabs(best - pointer)) best = candidate;
  };
  if (step > 0) {
    // The first grid line at or after the note's start: with a step of 0.25, a start of 0.375
    // gives 0.5. A start within 1e-4 of a line takes that line, as rounding noise just above it
    // would push ceil one whole step on.
    float grid = std::ceil(t / step) * step;
    if (std::fabs(std::round(t / step) * step - t) < 1e-4f) grid = std::round(t / step) * step;
    for (; grid < t + v - 1e-4f; grid += step) {
      if (grid > t - 1e-4f) consider(grid);
    }
  }
  // The end of a note is where the next one starts, so it is offered as a snap point; the end of
  // the last note is not.
  if (!isLast) consider(t + v);
  snapTime = best;
  xSnapPosition = v > 0 ? o + w * (best - t) / v : o;
}

HoverData MeasureObject::CalculateHoverData_Note(engine::Vector3 worldPos, const SheetConfig& config, NoteObject* sourceNote,
                                                 bool xIsFromSource, HoverData* hoverData) {
  HoverData local;
  HoverData& data = Fresh(hoverData, local);
  const engine::Vector3 p = transform().InverseTransformPoint(worldPos);
  const float x0 = NoteObjects.empty() ? 0.0f : NoteX(NoteObjects, 0);
  const float r = p.x - x0;
  int k = 0;
  // With a source note the snap stays within that note's own time span, wherever the pointer is.
  if (xIsFromSource && sourceNote != nullptr) {
    k = sourceNote->NoteIndex.NoteIndexInMeasure;
    data.NoteIndexInMeasure = k;
  } else {
    k = BinarySearchClosestNoteToLeftX(p.x);
    data.NoteIndexInMeasure = k;
    // The index goes to the nearer of the two notes around the pointer, while k stays on the left
    // one, whose span holds the snap time. With offsets 0 and 40 and r 30, k is 0 and the index is
    // 1.
    if (static_cast<size_t>(k) + 1 < NoteOffsets.size() &&
        std::fabs(r - NoteOffsets[static_cast<size_t>(k) + 1]) < std::fabs(r - NoteOffsets[static_cast<size_t>(k)])) {
      data.NoteIndexInMeasure = k + 1;
    }
  }
  float snapX = 0, snapTime = 0;
  CalculateSnappingPositionX(r, *Measure, k, NoteOffsets, ActualNotesWidth, snapX, snapTime);
  data.TimeToInsertNote = snapTime;
  const size_t chosen = static_cast<size_t>(std::clamp(data.NoteIndexInMeasure, 0, std::max(0, static_cast<int>(NoteOffsets.size()) - 1)));
  // True when the snap point lies between notes and not on the chosen note's start; the tolerance
  // absorbs rounding in the computed x.
  data.IsOverSnappingSpace = !NoteOffsets.empty() && std::fabs(NoteOffsets[chosen] - snapX) > 0.1f;

  float y = 0;
  const melodeck::Clef& clef = Measure->Clef;
  // On a rhythmic sheet the pointer's height is ignored: the pitch is that of the middle note and
  // y stays on the middle line.
  if (ScoreSettings::Active->UseRhythmicSheet()) {
    data.Pitch = Pitch(clef.OctaveOfMiddleNote(), ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType), 0);
  } else if (sourceNote != nullptr && sourceNote->IsRest()) {
    y = FiguresInstantiator::CalculateRestPosition(*sourceNote, config.HeightOfNoteSpots(), config.NoteScale);
  } else {
    // A missing source note is taken as a note, not a rest.
    int spot = static_cast<int>(engine::Mathf::RoundToInt(p.y / config.HeightOfNoteSpots()));
    spot = std::clamp(spot, -MaxNoteSpotIndex, MaxNoteSpotIndex);
    // Spot 0 is the middle line and each spot is one tone step. With spots 10 high, a y of 23
    // gives spot 2 and a snapped y of 20. The sum can leave the tones of one octave, hence the
    // normalizing.
    Pitch pitch(clef.OctaveOfMiddleNote(), ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType) + spot, 0);
    pitch.NormalizePitch();
    data.Pitch = pitch;
    y = static_cast<float>(spot) * config.HeightOfNoteSpots();
    if (static_cast<size_t>(data.NoteIndexInMeasure) < NoteObjects.size()) {
      NoteObject& note = *NoteObjects[static_cast<size_t>(data.NoteIndexInMeasure)];
      if (!note.ChordNoteObjects.empty()) data.IndexInChord = NearestChordNote(note, {p.x, p.y});
    }
  }
  data.WorldPosition = transform().TransformPoint({x0 + snapX, y, -1});
  return data;
}

HoverData MeasureObject::CalculateHoverData_Decorator(engine::Vector3 worldPos, bool snapOnRests, HoverData* hoverData) {
  HoverData local;
  HoverData& data = Fresh(hoverData, local);
  const engine::Vector3 p = transform().InverseTransformPoint(worldPos);
  data.NoteIndexInMeasure = BinarySearchClosestNoteX(p.x);
  if (NoteObjects.empty()) {
    data.WorldPosition = worldPos;
    return data;
  }
  NoteObject& note = *NoteObjects[static_cast<size_t>(data.NoteIndexInMeasure)];
  // On a rest with snapOnRests false the pointer's own position is returned, though the index
  // still names that rest.
  if (snapOnRests || !note.IsRest()) {
    engine::Vector3 q = note.transform().localPosition() + engine::Vector3(-10, 0, 0);
    if (!note.ChordNoteObjects.empty()) {
      data.IndexInChord = NearestChordNote(note, {p.x, p.y});
      q = q + note.ChordNoteObjects[static_cast<size_t>(data.IndexInChord)]->transform().localPosition();
    }
    data.WorldPosition = transform().TransformPoint({q.x, q.y, -1});
  } else {
    data.WorldPosition = worldPos;
  }
  return data;
}

DragRepeatSignState MeasureObject::CalculateFinalValuesForRepeatSignSnapping(int repeatSignMeasureIndex,
                                                                              int finalDestinationMeasureIndex,
                                                                              RepeatSignType repeatSignType,
                                                                              int previousRepeatSignMeasureIndex,
                                                                              int nextRepeatSignMeasureIndex, int) {
  const int d = finalDestinationMeasureIndex, previous = previousRepeatSignMeasureIndex, next = nextRepeatSignMeasureIndex;
  if (d == -1 || d == repeatSignMeasureIndex) return DragRepeatSignState::Nothing;
  const bool start = repeatSignType == RepeatSignType::Start;
  // A start sign may share a measure with the end sign after it, and an end sign with the start
  // sign before it, but neither may reach the neighbouring section. With previous 2 and next 6, a
  // start sign may go to 3 to 6 and an end sign to 2 to 5.
  const bool valid = start ? previous < d && d <= next : previous <= d && d < next;
  if (valid) return DragRepeatSignState::Successful;
  // With the same 2 and 6, a start sign at 2 overlaps another section, while at 7 it has passed
  // its own end sign.
  const bool overlapping = start ? previous >= d : d >= next;
  return overlapping ? DragRepeatSignState::OverlappingAnotherSection : DragRepeatSignState::BeforeOrAfterCorrespondentSign;
}

HoverData MeasureObject::CalculateHoverData_RepeatSign(engine::Vector3 worldPos, RepeatSignType repeatSignType,
                                                       int repeatSignMeasureIndex, int previousRepeatSignMeasureIndex,
                                                       int nextRepeatSignMeasureIndex, int repeatEndingStartMeasureIndex,
                                                       DragRepeatSignState& dragRepeatSignState, int& finalDestinationMeasureIndex,
                                                       HoverData* hoverData) {
  HoverData local;
  HoverData& data = Fresh(hoverData, local);
  const engine::Vector3 p = transform().InverseTransformPoint(worldPos);
  int d = MeasureIndex;
  const int count = Score != nullptr && !Score->AllStaves.empty() ? static_cast<int>(Score->AllStaves[0]->Measures.size()) : 0;
  // A start sign stands on a measure's left edge and an end sign on its right edge, so the half
  // under the pointer picks the nearer bar. Over the right half of measure 4 a start sign goes to
  // 5; over the left half an end sign goes to 3.
  if (d >= 0 && d < count) {
    if (repeatSignType == RepeatSignType::Start && p.x > 0) {
      // A start sign dragged over the right half of the last measure stays on it.
      d = std::min(d + 1, count - 1);
    } else if (repeatSignType == RepeatSignType::End && p.x <= 0) {
      // In the first measure this gives -1, which the state calculation reports as Nothing.
      d -= 1;
    }
  }
  finalDestinationMeasureIndex = d;
  dragRepeatSignState = CalculateFinalValuesForRepeatSignSnapping(repeatSignMeasureIndex, d, repeatSignType,
                                                                  previousRepeatSignMeasureIndex, nextRepeatSignMeasureIndex,
                                                                  repeatEndingStartMeasureIndex);
  const float h = GetActualWidth() / 2;
  // An accepted or unchanged place snaps to the bar on the pointer's side; a refused one follows
  // the pointer freely.
  if (dragRepeatSignState == DragRepeatSignState::Nothing || dragRepeatSignState == DragRepeatSignState::Successful) {
    data.WorldPosition = transform().TransformPoint({p.x > 0 ? h : -h, 0, -1});
  } else {
    data.WorldPosition = transform().TransformPoint({p.x, p.y, -1});
  }
  return data;
}

HoverData MeasureObject::CalculateHoverData_RepeatEnding(engine::Vector3, const SheetConfig&, HoverData* hoverData) {
  HoverData local;
  return Fresh(hoverData, local);
}

}  // namespace melodeck
