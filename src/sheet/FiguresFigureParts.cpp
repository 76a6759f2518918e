/*
 * Works out where the parts attached to a head or rest belong: rest heights and flags, dots, and
 * ledger lines. Heights are counted in note spots from the middle line, so an even spot is a line
 * and an odd one a space. Offsets given to child objects are divided by the parent's scale. Dots
 * and ledger lines of a chord depend on the x of its heads, so the columns must be settled first.
 * Ledger lines are taken from a pool and given back to it as a head moves.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DynamicValuesConfig.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/NoteObject.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetConfig.h"

// Rest heights, dots and ledger lines of the figures.
namespace melodeck {

namespace {
int Spot(float y, float h) { return engine::Mathf::RoundToInt(y / h); }
}  // namespace

// Stacks the flags upward from the fixed body, two spots (one staff gap) apart and shifted
// sideways by xOffset. With h = 0.5 and a note scale of 1, flag 0 sits at y 0.19 and flag 1 at
// 1.19.
void FiguresInstantiator::CalculateRestQuaverPosition(NoteObject& restObj, float heightOfNoteSpots, float noteScale, float xOffset) {
  if (restObj.BodyTransform != nullptr) {
    engine::Vector3 p = restObj.BodyTransform->localPosition();
    restObj.BodyTransform->set_localPosition({p.x, -1.008f, p.z});
  }
  for (size_t i = 0; i < restObj.RestQuaverTopRenderers.size(); ++i) {
    const auto k = static_cast<float>(i);
    engine::Transform& top = restObj.RestQuaverTopRenderers[i]->transform();
    top.set_localPosition({k * xOffset, k * 2 * heightOfNoteSpots / noteScale + 0.19f, top.localPosition().z});
  }
}

// Returns the rest's height relative to the middle line; for an eighth or shorter it also arranges
// the flags. A figure without a note, a quarter and other lengths get 0.
float FiguresInstantiator::CalculateRestPosition(NoteObject& restObj, float heightOfNoteSpots, float noteScale) {
  if (!restObj.Note) return 0;
  const float s = CalculateScaleRest(*restObj.Note);
  const LengthType type = restObj.Note->Length.Type;
  if (type == LengthType::Half) return s * 0.21081f * noteScale;
  if (type == LengthType::Whole) {
    const float v = s * -0.2081f * noteScale;
    // A whole rest hangs from the line two spots above the middle; the rhythmic sheet keeps it at
    // the middle line.
    return ScoreSettings::Active->UseRhythmicSheet() ? v : 2 * heightOfNoteSpots + v;
  }
  if (type <= LengthType::Eighth) {
    CalculateRestQuaverPosition(restObj, heightOfNoteSpots, noteScale, kRestFlagSpacing);
    const int flags = static_cast<int>(restObj.RestQuaverTopRenderers.size());
    // Integer division lowers the stack by one staff gap for two flags: one flag gives 0, two or
    // three give -2h, four give -4h.
    return 2 * heightOfNoteSpots * static_cast<float>(-(flags / 2));
  }
  return 0;
}

float FiguresInstantiator::CalculateNoteDotPositionY(const NoteObject& noteObj, const SheetConfig& sheetConfig,
                                                     bool shouldPositionBelowNote) {
  const float h = sheetConfig.HeightOfNoteSpots();
  const float y = noteObj.transform().localPosition().y, sy = noteObj.transform().localScale().y;
  // Subtracting the rest's own height puts its dot one spot above the middle line, however the
  // rest was moved.
  if (noteObj.IsRest()) return (h - y) / sy;
  // The test is against 0 and not 1, because the remainder of a negative odd spot is -1 in C++.
  if (Spot(y, h) % 2 != 0) return 0;
  return (shouldPositionBelowNote ? -h : h) / sy;
}

// Chooses the dot distance for heads at x 0 and for heads pushed aside by a second. The column
// further left gets the double distance so that its dot clears the other column; the first
// displaced head decides for the whole chord.
void FiguresInstantiator::CalculateValuesForDotOffsetX(NoteObject& noteObj, const SheetConfig& sheetConfig, bool dotAlwaysAboveNote,
                                                       float& dotOffsetForBaseNotes, float& dotOffsetForMovedNotes) {
  const float d = sheetConfig.DotObjectOffsetX;
  dotOffsetForBaseNotes = dotOffsetForMovedNotes = d;
  if (dotAlwaysAboveNote) return;
  dotOffsetForMovedNotes = 2 * d;
  for (auto& member : noteObj.ChordNoteObjects) {
    const float x = member->transform().localPosition().x;
    if (x == 0) continue;
    if (x > 0) {
      dotOffsetForBaseNotes = 2 * d;
      dotOffsetForMovedNotes = d;
    }
    break;
  }
}

// Goes through the heads from top to bottom and keeps the dots of neighbouring heads apart. With
// calculatePositionForOneNote it moves nothing and returns the y for indexToReturn, still visiting
// the earlier heads because their dots decide which spots are taken. Otherwise it places the dots
// and returns 0.
float FiguresInstantiator::CalculateAndSetChordNotesDotsPositions(NoteObject& noteObj, const SheetConfig& sheetConfig,
                                                                  bool dotAlwaysAboveNote, bool calculatePositionForOneNote,
                                                                  int indexToReturn) {
  const float h = sheetConfig.HeightOfNoteSpots();
  std::vector<int> used;
  float baseOffset = 0, movedOffset = 0;
  for (size_t j = 0; j < noteObj.ChordNoteObjects.size(); ++j) {
    NoteObject& member = *noteObj.ChordNoteObjects[j];
    float dy = CalculateNoteDotPositionY(member, sheetConfig, false);
    if (!dotAlwaysAboveNote) {
      const int s = Spot(member.transform().localPosition().y, h);
      int t = dy == 0 ? s : s + 1;
      // Heads at spots 3 and 2 both want spot 3. The second stands on a line, so its dot goes
      // below to spot 1, hence the step of 2 from s + 1 to s - 1.
      if (std::find(used.begin(), used.end(), t) != used.end() && s % 2 == 0) {
        dy = CalculateNoteDotPositionY(member, sheetConfig, true);
        t -= 2;
      }
      used.push_back(t);
    }
    if (calculatePositionForOneNote) {
      if (static_cast<int>(j) == indexToReturn) return dy;
      continue;
    }
    if (j == 0) CalculateValuesForDotOffsetX(noteObj, sheetConfig, dotAlwaysAboveNote, baseOffset, movedOffset);
    if (member.Dot) {
      const float x = member.transform().localPosition().x == 0 ? baseOffset : movedOffset;
      member.Dot->transform().set_localPosition({x, dy, 0});
    }
  }
  return 0;
}

// Takes n lines from the pool and colours them, but leaves them unplaced; PositionExtraLines has
// to follow.
void FiguresInstantiator::InstantiateExtraLines(NoteObject& figure, int n, const SheetConfig& sheetConfig) {
  for (int i = 0; i < n; ++i) {
    engine::Transform* line = ScorePools::Take(ScorePools::LinesBehind);
    line->SetParent(&figure.transform(), false);
    if (auto* r = line->GetComponent<engine::SpriteRenderer>()) r->set_color(sheetConfig.StaffLineColor);
    figure.LinesBehind.emplace_back(line);
  }
}

// Stops early when fewer than n lines exist, so asking for too many is harmless.
void FiguresInstantiator::DestroyExtraLines(NoteObject& figure, int n) {
  for (int i = 0; i < n && !figure.LinesBehind.empty(); ++i) {
    ScorePools::Give(ScorePools::LinesBehind, figure.LinesBehind.back());
    figure.LinesBehind.pop_back();
  }
}

// Places the lines from the head back toward the staff, where k counts the spots beyond the first
// ledger line. A head on a line starts at its own height, one in a space starts a spot nearer the
// staff. For k = 3 (spot 9) the lines fall at spots 8 and 6.
void FiguresInstantiator::PositionExtraLines(NoteObject& figure, int k, bool above, const SheetConfig& sheetConfig) {
  const float h = sheetConfig.HeightOfNoteSpots();
  const float towardStaff = above ? -1.0f : 1.0f;
  const float sy = figure.transform().localScale().y;
  float y = k % 2 == 0 ? 0.0f : towardStaff * h;
  for (auto& line : figure.LinesBehind) {
    engine::Vector3 p = line->localPosition();
    const float ly = y / sy;
    if (p.x != 0 || p.y != ly) line->set_localPosition({0, ly, p.z});
    y += towardStaff * 2 * h;
  }
}

// Brings the number of lines from n to what the head needs, then places them all again. Here d is
// the distance past the first ledger line and y only tells above from below.
void FiguresInstantiator::CreateAndDeleteSingleLinesBehindNotes(NoteObject& figure, float y, float d, int n,
                                                               const SheetConfig& sheetConfig) {
  if (d < 0 && n == 1) {
    DestroyExtraLines(figure, 1);
    return;
  }
  const float h = sheetConfig.HeightOfNoteSpots();
  const int k = engine::Mathf::RoundToInt(d / h);
  // A line is needed at every second spot, starting with the first: k = 0 or 1 gives 1, k = 2 or 3
  // gives 2.
  const int needed = k / 2 + 1;
  if (needed < n) DestroyExtraLines(figure, n - needed);
  if (needed > n) InstantiateExtraLines(figure, needed - n, sheetConfig);
  if (!figure.LinesBehind.empty()) PositionExtraLines(figure, k, y >= 0, sheetConfig);
}

namespace {
// The first ledger line lies six spots from the middle. A head at 8h gives 2h, one at -7h gives h,
// and one at 5h gives -h, negative meaning that no line is reached.
float EdgeDistance(float y, float h) { return y >= 0 ? y - 6 * h : -6 * h - y; }
}  // namespace

// Walks a chord from its outermost head inward, downward with step 1 and upward with step -1, and
// returns the first index it did not handle. The outermost head carries the lines for its whole
// column, as they run from it to the staff. The first head in the other column gets its own lines
// and ends the walk.
int FiguresInstantiator::SweepChordNotesBeyondEdges(NoteObject& chord, int start, int step, int limit,
                                                    const SheetConfig& sheetConfig) {
  const float h = sheetConfig.HeightOfNoteSpots();
  const int n = static_cast<int>(chord.ChordNoteObjects.size());
  int i = start;
  bool first = true;
  float previousX = 0;
  // The upward walk stops at limit, the index where the downward one ended, so the two do not undo
  // each other's lines.
  auto inRange = [&](int index) { return step > 0 ? index < n : index >= limit && index >= 0; };
  while (inRange(i)) {
    NoteObject& member = *chord.ChordNoteObjects[static_cast<size_t>(i)];
    const engine::Vector3 p = member.transform().localPosition();
    const bool otherSide = step > 0 ? p.y < 0 : p.y >= 0;
    const float d = EdgeDistance(p.y, h);
    if (otherSide || d <= -1) break;
    const int lines = static_cast<int>(member.LinesBehind.size());
    if (first) {
      CreateAndDeleteSingleLinesBehindNotes(member, p.y, d, lines, sheetConfig);
    } else if (p.x == previousX) {
      // The outer head in the same column already draws these lines, so a second set would lie on
      // top of them.
      DestroyExtraLines(member, lines);
    } else {
      CreateAndDeleteSingleLinesBehindNotes(member, p.y, d, lines, sheetConfig);
      return i + step;
    }
    first = false;
    previousX = p.x;
    i += step;
  }
  return i;
}

void FiguresInstantiator::placeLinesBehindNotes(NoteObject& noteObj, float noteObjLocalPositionY, const SheetConfig& sheetConfig,
                                                const DynamicValuesConfig&) {
  const float h = sheetConfig.HeightOfNoteSpots();
  if (noteObj.ChordNoteObjects.empty()) {
    const float d = EdgeDistance(noteObjLocalPositionY, h);
    const int lines = static_cast<int>(noteObj.LinesBehind.size());
    // The small tolerance keeps a head exactly on the first ledger line from losing its line to
    // float error.
    if (d >= -0.001f) {
      CreateAndDeleteSingleLinesBehindNotes(noteObj, noteObjLocalPositionY, d, lines, sheetConfig);
    } else if (lines == 1 && d >= -0.001f - h) {
      CreateAndDeleteSingleLinesBehindNotes(noteObj, noteObjLocalPositionY, d, 1, sheetConfig);
    } else {
      DestroyExtraLines(noteObj, lines);
    }
    return;
  }
  const int n = static_cast<int>(noteObj.ChordNoteObjects.size());
  const int firstStop = SweepChordNotesBeyondEdges(noteObj, 0, 1, 0, sheetConfig);
  // When the first sweep covers the whole chord it returns n; this one then has nothing to visit
  // and returns n - 1, and the loop below does not run.
  const int secondStop = SweepChordNotesBeyondEdges(noteObj, n - 1, -1, firstStop, sheetConfig);
  // The heads between the sweeps are inside the staff or covered by outer lines, so what they kept
  // from an earlier placement goes back to the pool.
  for (int i = firstStop; i <= secondStop && i < n; ++i) {
    NoteObject& member = *noteObj.ChordNoteObjects[static_cast<size_t>(i)];
    DestroyExtraLines(member, static_cast<int>(member.LinesBehind.size()));
  }
}

}  // namespace melodeck
