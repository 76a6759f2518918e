/*
 * Works out how much width a column of measures, one from each staff, needs. One part turns note
 * lengths into the width of the notes; the other adds up the room for clef, signatures, repeat
 * bars and the first note's accidentals. Both store one shared result in the measures of the
 * column, which keeps the staves aligned. The notes part expects measures that are set, while the
 * other skips null entries.
 */
#include "sheet/ScoreCalculations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sheet/DecoratorObject.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/SheetConfig.h"
#include "sheet/SheetSprites.h"
#include "sheet/TimeSignatureObject.h"

namespace melodeck {

float ScoreCalculations::GetNoteVisualLengthForSingleStaff(const Note& note, const SheetConfig& c) {
  const float length = note.Length.Value;
  // At power 1 the result is linear and pow can be skipped. With multiplier 100 and power 0.5, a
  // length of 0.25 gives 50 rather than 25, so short notes keep more room.
  if (c.NoteDistancePowerValue == 1) return c.NoteDistanceMultiplier * length;
  return c.NoteDistanceMultiplier * std::pow(length, c.NoteDistancePowerValue);
}

namespace {

// How far an accidental reaches left of its note's centre, in sheet units.
float AccidentalReach(const DecoratorObject& sign, const SheetConfig& c) {
  std::shared_ptr<engine::Sprite> sprite = sign.spriteRenderer != nullptr ? sign.spriteRenderer->sprite() : nullptr;
  if (!sprite && SheetSprites::Instance != nullptr) {
    const SheetSprites& s = *SheetSprites::Instance;
    sprite = sign.Type == DecoratorType::Flat ? s.Flat : sign.Type == DecoratorType::Natural ? s.Natural : s.Sharp;
  }
  const engine::Transform& t = sign.transform();
  const float left = sprite ? (sprite->bounds().center.x - sprite->bounds().extents.x) * t.localScale().x : 0.0f;
  // Positive when the sign's left edge lies left of the centre: at x = -20 with an edge at -5 and
  // a note scale of 2, the reach is 50.
  return -(t.localPosition().x + left) * c.NoteScale;
}

}  // namespace

float ScoreCalculations::CalculateFirstNoteLeadWidth(const MeasureObject& m, const SheetConfig& c) {
  if (m.NoteObjects.empty()) return 0;
  NoteObject& first = *m.NoteObjects.front();
  float reach = 0;
  for (int i = 0; i < first.GetNoteObjectCount(); ++i) {
    const NoteObject* member = first.GetNoteObject(i);
    if (member != nullptr && member->Alter) reach = std::max(reach, AccidentalReach(*member->Alter, c));
  }
  // Half of the space before notes counts as room for the sign, so only the excess is added: a
  // reach of 30 with a space of 40 adds 10.
  return reach > 0 ? std::max(0.0f, reach - c.SpaceBeforeNotes / 2) : 0.0f;
}

void ScoreCalculations::CalculateDesiredWidthFromNotes(const SheetConfig& c, const std::vector<MeasureObject*>& column) {
  if (column.empty()) return;
  float width = 0;
  if (column.size() == 1) {
    width = column[0]->CalculateDesiredWidthFromNotes(c, GetNoteVisualLengthForSingleStaff);
  } else {
    float shortest = std::numeric_limits<float>::max();
    for (const MeasureObject* m : column) {
      for (const NotePtr& note : m->Measure->Notes) shortest = std::min(shortest, note->Length.Value);
    }
    float multiplier = c.NoteDistanceMultiplierForMultipleStaves;
    // The tolerance keeps a rounding difference from counting as shorter. With multiplier 100,
    // reference 0.125, power 0.5 and a shortest note of 0.0625, the multiplier becomes 200 and
    // then 200 / 0.25 = 800, which gives that note a width of 50.
    if (shortest < c.ReferenceNoteLengthForMultipleStaves - 0.0001f) multiplier *= c.ReferenceNoteLengthForMultipleStaves / shortest;
    multiplier /= std::pow(shortest, c.NoteDistancePowerValue);
    // Width grows in proportion to length here, so notes that sound together can line up across
    // staves with different rhythms.
    auto linear = [multiplier](const Note& note, const SheetConfig&) { return note.Length.Value * multiplier; };
    for (MeasureObject* m : column) width = m->CalculateDesiredWidthFromNotes(c, linear);
  }
  for (MeasureObject* m : column) {
    m->AdjustOffsetsFromDesiredNotesWidth(width);
    m->DesiredNotesWidth = width;
  }
}

MeasureSecondaryElementsWidths ScoreCalculations::CalculateSecondaryElementsWidths(
    const std::vector<std::vector<MeasureObject*>>& columns, int measureIndex, const SheetConfig& c) {
  MeasureSecondaryElementsWidths w;
  const auto& column = columns.at(static_cast<size_t>(measureIndex));
  const float repeatBar = c.ThinVerticalBarXOffset + c.ThinVerticalBarXScale + c.RepeatDotXOffset + c.RepeatDotScale;
  // Each kind of element takes its widest value over the column: next to a staff with three
  // accidentals, a staff with one still reserves room for three.
  for (const MeasureObject* m : column) {
    if (m == nullptr) continue;
    if (m->StartBarType == MeasureBarType::RepeatStart) w.StartBarWidth = std::max(w.StartBarWidth, repeatBar);
    if (m->ShowsClef()) w.ClefWidth = std::max(w.ClefWidth, c.SpaceBeforeClef + c.SpaceAfterClef);
    // A key signature without accidentals (C major forced at a line start) takes no room.
    if (m->ShowsKeySignature() && !m->KeySignature->Accidentals.empty()) {
      const auto n = static_cast<float>(m->KeySignature->Accidentals.size());
      w.KeySignatureWidth = std::max(w.KeySignatureWidth, c.SpaceBeforeKeySignature + c.SpaceAfterKeySignatureItem * n);
    }
    if (m->TimeSignature != nullptr) w.TimeSignatureWidth = std::max(w.TimeSignatureWidth, m->TimeSignature->SlotWidth(c));
    if (m->EndBarType == MeasureBarType::RepeatEnd) w.EndBarWidth = std::max(w.EndBarWidth, repeatBar);
    w.FirstNoteLeadWidth = std::max(w.FirstNoteLeadWidth, CalculateFirstNoteLeadWidth(*m, c));
  }
  w.SpaceAfterKeySignature = 0;
  w.TotalWidth = w.StartBarWidth + w.ClefWidth + w.KeySignatureWidth + w.TimeSignatureWidth + w.EndBarWidth +
                 w.FirstNoteLeadWidth + c.SpaceBeforeNotes + c.SpaceAfterNotes;
  for (MeasureObject* m : column) {
    if (m != nullptr) m->SecondaryElementsWidths = w;
  }
  return w;
}

}  // namespace melodeck
