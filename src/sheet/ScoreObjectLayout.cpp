#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "functional/TransformExtensions.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/PartObject.h"
#include "sheet/ScoreCalculations.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetSprites.h"
#include "sheet/StaffObject.h"

// The layout pass: measure columns rebuilt or reused, then packed into lines of the sheet's width.
namespace melodeck {

struct ScoreObject::Pass {
  bool firstLayout = false;
  int oldLastLine = -1;
  int line = 0;
  int d = -1;
  Column previous;
  bool recompute = false;
};

namespace {

MeasureChangeType ColumnType(const std::vector<MeasureChange>& column) {
  for (const MeasureChange& change : column) {
    if (change.ChangeType != MeasureChangeType::Nothing) return change.ChangeType;
  }
  return MeasureChangeType::Nothing;
}

std::string Unknown(MeasureChangeType type) { return "Unknown MeasureChangeType " + EnumName(type); }

// Every measure of the column is placed as it is now.
bool Placed(const std::vector<MeasureObject*>& column) {
  return std::none_of(column.begin(), column.end(), [](const MeasureObject* m) { return m->NeedsPlacement(); });
}

}  // namespace

std::vector<std::vector<MeasureChange>> ScoreObject::ValidatedColumns(
    const std::vector<std::vector<MeasureChange>>& measureChangesPerStaff) const {
  if (measureChangesPerStaff.size() != Score->AllStaves.size()) {
    throw InconsistentMeasureChangesException("Measure changes for " + std::to_string(measureChangesPerStaff.size()) +
                                              " staves, the score has " + std::to_string(Score->AllStaves.size()));
  }
  auto listed = melodeck::Score::CreateChangesByMeasureIndex(measureChangesPerStaff);
  // A measure recorded both as added (or changed) and as changed again is drawn once: its two
  // columns become one, keeping the strongest change of each staff. A deletion keeps its own column.
  std::vector<std::vector<MeasureChange>> columns;
  auto strength = [](MeasureChangeType t) {
    switch (t) {
      case MeasureChangeType::Add: return 3;
      case MeasureChangeType::Change: return 2;
      case MeasureChangeType::ChangePitchOnly: return 1;
      default: return 0;
    }
  };
  for (auto& column : listed) {
    if (!columns.empty() && columns.back()[0].MeasureIndex == column[0].MeasureIndex &&
        ColumnType(columns.back()) != MeasureChangeType::Delete && ColumnType(column) != MeasureChangeType::Delete) {
      for (size_t s = 0; s < column.size(); ++s) {
        if (strength(column[s].ChangeType) > strength(columns.back()[s].ChangeType)) columns.back()[s] = column[s];
      }
      continue;
    }
    columns.push_back(std::move(column));
  }
  for (const auto& column : columns) {
    const MeasureChangeType type = ColumnType(column);
    if (type != MeasureChangeType::Add && type != MeasureChangeType::Change && type != MeasureChangeType::ChangePitchOnly &&
        type != MeasureChangeType::Delete) {
      throw std::invalid_argument(Unknown(type));
    }
  }
  // Walk the pass's counters without touching anything: every column must come in order, the
  // old measures must be there to reuse, and every old measure must be used or deleted.
  const int newCount = Score->AllStaves.empty() ? 0 : static_cast<int>(Score->AllStaves[0]->Measures.size());
  const int oldCount = staffObjects_ && !staffObjects_->empty() ? static_cast<int>((*staffObjects_)[0]->MeasureObjects.size()) : 0;
  int d = -1, c0 = 0;
  size_t next = 0;
  auto fail = [&](const std::string& why) {
    throw InconsistentMeasureChangesException("Measure changes do not fit the drawn sheet: " + why);
  };
  while (d < newCount - 1 || next < columns.size()) {
    if (next < columns.size() && columns[next][0].MeasureIndex <= d) {
      fail("a change of measure " + std::to_string(columns[next][0].MeasureIndex) + " comes after measure " + std::to_string(d));
    }
    if (next < columns.size() && columns[next][0].MeasureIndex == d + 1) {
      const MeasureChangeType type = ColumnType(columns[next]);
      ++next;
      if (type == MeasureChangeType::Delete) {
        if (c0 >= oldCount) fail("measure " + std::to_string(d + 1) + " is deleted but not drawn");
        ++c0;
        continue;
      }
      if (type != MeasureChangeType::Add) {
        if (c0 >= oldCount) fail("measure " + std::to_string(d + 1) + " is changed but not drawn");
        ++c0;
      }
    } else {
      if (c0 >= oldCount) fail("measure " + std::to_string(d + 1) + " is neither drawn nor added");
      ++c0;
    }
    ++d;
    if (d >= newCount) fail("measure " + std::to_string(d) + " is not in the score");
  }
  if (c0 != oldCount) fail(std::to_string(oldCount - c0) + " drawn measures are neither kept nor deleted");
  return columns;
}

MeasureObject* ScoreObject::CreateReloadedMeasure(int measureIndex, MeasureObject* previousMeasureObj, int staffObjectIndex) {
  StaffObject& staff = *(*staffObjects_)[static_cast<size_t>(staffObjectIndex)];
  DynamicValuesConfig.Parent = &staff.transform();
  MeasureObject* measure = ScorePools::Take(ScorePools::MeasureObjects);
  measure->transform().SetParent(&staff.transform(), false);
  const Staff& model = *Score->AllStaves.at(static_cast<size_t>(staffObjectIndexToStaffIndex_.at(static_cast<size_t>(staffObjectIndex))));
  measure->Score = Score.get();
  measure->Measure = model.Measures.at(static_cast<size_t>(measureIndex));
  measure->MeasureIndex = measureIndex;
  measure->StaffIndexInScore = staffObjectIndexToStaffIndex_.at(static_cast<size_t>(staffObjectIndex));
  measure->IndexOfMeasureLine = measure->IndexInMeasureLine = -1;
  measure->InstantiateMeasureContents(previousMeasureObj, SheetConfig, DynamicValuesConfig, staffObjectIndex);
  measure->ApplySkin();
  return measure;
}

float ScoreObject::AvailableWidth(float widest) const {
  // The part-name column is kept on every line, with or without names.
  return SheetConfig.SheetWidth - (SheetConfig.PartNameSpacePaddingX + widest + SheetConfig.PartNameBracketWidth);
}

void ScoreObject::Renumber(MeasureObject& m, int d) {
  if (m.MeasureNumber != nullptr) {
    if (auto* text = m.MeasureNumber->GetComponent<engine::TextRenderer>()) text->set_text(std::to_string(d + 1));
  }
  m.MeasureIndex = d;
  const Staff& model = *Score->AllStaves.at(static_cast<size_t>(m.StaffIndexInScore));
  m.Measure = model.Measures.at(static_cast<size_t>(d));
  for (auto& note : m.NoteObjects) {
    note->NoteIndex.MeasureIndex = d;
    for (auto& member : note->ChordNoteObjects) member->NoteIndex.MeasureIndex = d;
  }
}

void ScoreObject::FixUpColumn(Pass& pass, Column& column) {
  const int lastIndex = static_cast<int>(Score->AllStaves[0]->Measures.size()) - 1;
  const int d = pass.d;
  for (size_t s = 0; s < column.size(); ++s) {
    MeasureObject& m = *column[s];
    MeasureObject* p = pass.previous[s];
    if (d == lastIndex) {
      if (m.EndBarType != MeasureBarType::RepeatEnd && m.EndBarType != MeasureBarType::ScoreEnd) {
        m.DestroyEndBar();
        m.InstantiateScoreEndBar();
        m.ApplySkinToEndBar();
      }
    } else if (m.EndBarType == MeasureBarType::ScoreEnd) {
      m.DestroyEndBar();
      m.InstantiateSimpleBar();
      m.ApplySkinToEndBar();
    }
    if (m.MeasureIndex != d) Renumber(m, d);
    // A former line start loses the signs its predecessor already shows, unless the line
    // breaking below makes it a line start again: they are held until then.
    if (p != nullptr && m.IndexInMeasureLine == 0) {
      const bool clef = m.Clef != nullptr && m.Measure->Clef == p->Measure->Clef;
      const bool key = m.KeySignature != nullptr && m.Measure->KeySignature == p->Measure->KeySignature;
      if (clef || key) {
        m.HoldLineStartSigns(clef, key);
        pass.recompute = true;
      }
    }
  }
  if (d != 0) return;
  const int visibleStaves = static_cast<int>(column.size());
  for (int s = 0; s < visibleStaves; ++s) {
    if (SheetConfig.DrawPartName && pass.firstLayout && IsFirstStaffOfPart(s)) {
      PartObject* part = ScorePools::Take(ScorePools::PartObjects);
      part->Setup(&transform(), PartOfStaffObject(s), false, drawOnlyBrackets_);
      partObjects_->emplace_back(part);
    }
  }
  MeasureObject* none = nullptr;
  for (MeasureObject* m : column) {
    if (m->ProcessClef(none, false)) {
      m->ApplySkinToClef();
      pass.recompute = true;
    }
    if (m->ProcessKeySignature(none, false)) {
      m->ApplySkinToKeySignature();
      pass.recompute = true;
    }
  }
}

bool ScoreObject::CreateMissingObjectsForMeasureLine(Pass& pass, Column& column, float& widest, float& available) {
  bool produced = false;
  if (SheetConfig.DrawPartName) {
    for (int s = 0; s < static_cast<int>(column.size()); ++s) {
      if (pass.oldLastLine < pass.line + 1 && IsFirstStaffOfPart(s)) {
        PartObject* part = ScorePools::Take(ScorePools::PartObjects);
        part->Setup(&transform(), PartOfStaffObject(s), true, drawOnlyBrackets_);
        partObjects_->emplace_back(part);
      }
    }
    widest = std::min(CalculateWidestPartName(pass.line + 1), SheetConfig.PartNameMaxWidth);
    available = AvailableWidth(widest);
    produced = true;
  }
  bool created = false;
  for (size_t s = 0; s < column.size(); ++s) {
    MeasureObject& m = *column[s];
    // Held signs are shown again as they were skinned.
    const bool clefHeld = m.Clef != nullptr, keyHeld = m.KeySignature != nullptr;
    if (m.ProcessClef(pass.previous[s], true)) {
      if (!clefHeld) m.ApplySkinToClef();
      created = true;
    }
    if (m.ProcessKeySignature(pass.previous[s], true)) {
      if (!keyHeld) m.ApplySkinToKeySignature();
      created = true;
    }
  }
  if (created) pass.recompute = true;
  return produced;
}

void ScoreObject::StretchAndPositionReloadedMeasuresInLine(int indexOfMeasureLine, int indexOfFirstMeasureInLine,
                                                           int indexOfLastMeasureInLine, const std::vector<Column>& columns,
                                                           double stretchMultiplier, float staffWidth, float widestPartNameLength,
                                                           LinePlacement placement) {
  const melodeck::SheetConfig& c = SheetConfig;
  engine::Vector3& pen = DynamicValuesConfig.Position;
  const size_t staves = staffObjects_->size();
  size_t partIndex = static_cast<size_t>(VisiblePartCount()) * static_cast<size_t>(indexOfMeasureLine);
  for (size_t s = 0; s < staves; ++s) {
    const float x0 = pen.x;
    const bool firstOfPart = IsFirstStaffOfPart(static_cast<int>(s));
    if (firstOfPart && c.DrawPartName && partObjects_ && partIndex < partObjects_->size()) {
      (*partObjects_)[partIndex]->PositionPartObject(pen.x, pen.y, *PartOfStaffObject(static_cast<int>(s)), widestPartNameLength, c);
      ++partIndex;
    }
    pen.x += c.PartNameSpacePaddingX + widestPartNameLength + c.PartNameBracketWidth;
    for (int m = indexOfFirstMeasureInLine; m <= indexOfLastMeasureInLine; ++m) {
      MeasureObject& measure = *columns[static_cast<size_t>(m)][s];
      if (placement == LinePlacement::Move) {
        // Stretched and placed in its line as before: only the line's height changes.
        measure.IndexOfMeasureLine = indexOfMeasureLine;
        const engine::Vector3 p = measure.transform().localPosition();
        if (p.y != pen.y) measure.transform().set_localPosition({p.x, pen.y, p.z});
        continue;
      }
      measure.StretchToFit(stretchMultiplier);
      measure.IndexOfMeasureLine = indexOfMeasureLine;
      measure.IndexInMeasureLine = m - indexOfFirstMeasureInLine;
      measure.PositionMeasure(m > 0 ? columns[static_cast<size_t>(m) - 1][s] : nullptr);
    }
    (*staffObjects_)[s]->CreateOrReuseStaffBackgroundLine(staffSprite, indexOfMeasureLine, staffWidth, widestPartNameLength);
    if (staves >= 2) {
      const bool lastOfPart = s + 1 == staves || IsFirstStaffOfPart(static_cast<int>(s) + 1);
      pen.y -= lastOfPart ? c.MultipleStavesYSpaceBetweenParts : c.MultipleStavesYSpaceBetweenStaves;
      pen.y -= c.StaffHeight / 2 + c.StaffVerticalMargin;
    }
    pen.x = x0;
  }
  if (staves == 1) {
    pen.y -= c.SingleStaffYSpaceBetweenMeasureLines;
    pen.y -= c.StaffHeight / 2 + c.StaffVerticalMargin;
  } else {
    pen.y -= c.MultipleStavesYSpaceBetweenMeasureLines - c.MultipleStavesYSpaceBetweenParts;
  }
}

void ScoreObject::MoveKeptLines(Pass& pass, const std::vector<Column>& columns, size_t first, float widest, float available) {
  // The pen stands at the start of the first kept line, whose part names and widths are set.
  const melodeck::SheetConfig& c = SheetConfig;
  const float lineStartX = DynamicValuesConfig.Position.x;
  int line = pass.line;
  for (size_t k = first; k < columns.size(); ++line) {
    const int oldLine = columns[k][0]->IndexOfMeasureLine;
    size_t end = k + 1;
    while (end < columns.size() && columns[end][0]->IndexOfMeasureLine == oldLine) ++end;
    if (line != pass.line && c.DrawPartName) {
      for (int s = 0; s < static_cast<int>(columns[k].size()); ++s) {
        if (pass.oldLastLine < line && IsFirstStaffOfPart(s)) {
          PartObject* part = ScorePools::Take(ScorePools::PartObjects);
          part->Setup(&transform(), PartOfStaffObject(s), true, drawOnlyBrackets_);
          partObjects_->emplace_back(part);
        }
      }
      widest = std::min(CalculateWidestPartName(line), c.PartNameMaxWidth);
      available = AvailableWidth(widest);
    }
    float staffWidth = available;
    if (end == columns.size()) {
      // The last line is never stretched: its staff is as long as its measures want.
      double secondary = 0, notes = 0;
      for (size_t j = k; j < end; ++j) {
        notes += columns[j][0]->DesiredNotesWidth;
        secondary += columns[j][0]->SecondaryElementsWidths.TotalWidth;
      }
      staffWidth = static_cast<float>(std::min<double>(available, secondary + notes));
    }
    StretchAndPositionReloadedMeasuresInLine(line, static_cast<int>(k), static_cast<int>(end) - 1, columns, 1.0, staffWidth, widest,
                                             LinePlacement::Move);
    DynamicValuesConfig.Position.x = lineStartX;
    k = end;
  }
}

void ScoreObject::SkipLine() {
  // The pen goes down as placing the line would take it.
  const melodeck::SheetConfig& c = SheetConfig;
  engine::Vector3& pen = DynamicValuesConfig.Position;
  const size_t staves = staffObjects_->size();
  for (size_t s = 0; s < staves; ++s) {
    pen.y -= c.StaffHeight / 2 + c.StaffVerticalMargin;
    if (staves >= 2) {
      const bool lastOfPart = s + 1 == staves || IsFirstStaffOfPart(static_cast<int>(s) + 1);
      pen.y -= lastOfPart ? c.MultipleStavesYSpaceBetweenParts : c.MultipleStavesYSpaceBetweenStaves;
      pen.y -= c.StaffHeight / 2 + c.StaffVerticalMargin;
    }
  }
  if (staves == 1) {
    pen.y -= c.SingleStaffYSpaceBetweenMeasureLines;
    pen.y -= c.StaffHeight / 2 + c.StaffVerticalMargin;
  } else {
    pen.y -= c.MultipleStavesYSpaceBetweenMeasureLines - c.MultipleStavesYSpaceBetweenParts;
  }
}

void ScoreObject::DeleteExcessPartObjects(int lastLine) {
  if (!partObjects_) return;
  const size_t keep = static_cast<size_t>(VisiblePartCount()) * static_cast<size_t>(lastLine + 1);
  while (partObjects_->size() > keep) {
    if (partObjects_->back()) partObjects_->back()->DestroyPart();
    partObjects_->pop_back();
  }
}

void ScoreObject::SetupSheetBackground() {
  if (!SheetBackgroundTransform) {
    engine::Transform* background = ScorePools::Take(ScorePools::SheetBackgrounds);
    background->SetParent(&transform(), false);
    SheetBackgroundTransform = background;
  }
  float lastY = 0;
  if (staffObjects_ && !staffObjects_->empty() && !staffObjects_->back()->MeasureObjects.empty()) {
    lastY = staffObjects_->back()->MeasureObjects.back()->transform().localPosition().y;
  }
  const float h = SheetConfig.SheetPadding + SheetConfig.StaffHeight / 2 - lastY;
  engine::Transform& t = *SheetBackgroundTransform;
  t.set_localScale({SheetConfig.SheetWidth + 2 * SheetConfig.SheetPadding, h + SheetConfig.SheetBottomExtraPadding, 1});
  const engine::Vector3 p = t.localPosition();
  t.set_localPosition({p.x, -h / 2 - SheetConfig.SheetBottomExtraPadding / 2, p.z});
}

size_t ScoreObject::ResumeColumn(const std::vector<std::vector<engine::Ref<MeasureObject>>>& old,
                                 const std::vector<std::vector<MeasureChange>>& changeColumns, int lastIndex, bool panoramic) const {
  if (panoramic || changeColumns.empty() || old.empty() || old[0].empty() || lastIndex < 0) return 0;
  const auto& oldLead = old[0];
  // Old and new indexes agree before the first change; the column that will be last is walked
  // too, for its end bar.
  const int first = changeColumns.front()[0].MeasureIndex;
  const size_t anchor = static_cast<size_t>(std::min({first, lastIndex, static_cast<int>(oldLead.size()) - 1}));
  auto lineOf = [&](size_t k) { return oldLead[k] ? oldLead[k]->IndexOfMeasureLine : -1; };
  const int line = lineOf(anchor);
  if (line <= 0) return 0;
  size_t start = anchor;
  while (start > 0 && lineOf(start - 1) == line) --start;
  // The line before must be the one the drawn sheet placed, whole, in order.
  size_t before = start;
  while (before > 0 && lineOf(before - 1) == line - 1) --before;
  if (before == start || (before > 0 && lineOf(before - 1) != line - 2)) return 0;
  for (size_t k = before; k < start; ++k) {
    const MeasureObject& m = *oldLead[k];
    if (m.MeasureIndex != static_cast<int>(k) || m.IndexInMeasureLine != static_cast<int>(k - before)) return 0;
    for (const auto& staff : old) {
      if (!staff[k] || staff[k]->NeedsPlacement()) return 0;
    }
  }
  return start;
}

void ScoreObject::ReloadMeasures(const std::vector<std::vector<MeasureChange>>& measureChangesPerStaff) {
  const std::vector<std::vector<MeasureChange>> changeColumns = ValidatedColumns(measureChangesPerStaff);
  SheetSprites::Load(DynamicValuesConfig.SkinType);
  const bool panoramic = ScoreSettings::Active->UsePanoramicMode();
  const melodeck::SheetConfig& c = SheetConfig;
  Pass pass;
  pass.firstLayout = !staffObjects_;
  if (pass.firstLayout) {
    if (c.DrawPartName) partObjects_.emplace();
    staffObjects_.emplace();
    UpdateStaffObjectIndexLists();
    for (size_t s = 0; s < staffObjectIndexToStaffIndex_.size(); ++s) {
      StaffObject* staff = ScorePools::Take(ScorePools::StaffObjects);
      staff->transform().SetParent(DynamicValuesConfig.Parent, false);
      staff->transform().set_localPosition({0, 0, 0});
      staff->Setup(SheetConfig, DynamicValuesConfig);
      staffObjects_->emplace_back(staff);
    }
  }
  const size_t staves = staffObjects_->size();
  if (staves == 0) return;
  // The drawn measures, taken out of the staves for the pass (nothing reads them meanwhile) and
  // put back with the new columns in place of those they replace.
  std::vector<std::vector<engine::Ref<MeasureObject>>> old(staves);
  for (size_t s = 0; s < staves; ++s) old[s] = std::move((*staffObjects_)[s]->MeasureObjects);
  pass.oldLastLine = old[0].empty() ? -1 : old[0].back()->IndexOfMeasureLine;
  drawOnlyBrackets_ = VisiblePartCount() == 1;
  engine::Vector3& pen = DynamicValuesConfig.Position;
  const float lineStartX = -c.SheetWidth / 2;
  pen.x = lineStartX;
  pen.y = -c.SheetPadding - c.SheetInfoTopPadding - infoHeight_ - c.SheetInfoBetweenTextScorePadding - c.StaffHeight / 2 -
          c.StaffVerticalMargin;
  float available = AvailableWidth(0);
  double secondary = 0, notes = 0;
  int firstOfLine = 0;
  float widest = 0;
  pass.previous.assign(staves, nullptr);
  size_t c0 = 0, nextChange = 0;
  bool rebuilt = false;
  std::vector<Column> columns;
  const int lastIndex = static_cast<int>(Score->AllStaves[0]->Measures.size()) - 1;
  auto staffEntry = [&](const std::vector<MeasureChange>& column, size_t s) {
    return column.at(static_cast<size_t>(staffObjectIndexToStaffIndex_[s])).ChangeType;
  };

  // A line whose columns are all reused where they stood keeps its places: it is not placed
  // again. Once a line after the last change starts where it started, the rest of the sheet is
  // as it was and the pass ends there.
  bool lineKept = true;
  bool endedEarly = false;
  // The first column whose place the pass may change, and the first of those kept as they stood.
  int reflowFrom = 0;
  int keptFrom = -1, oldKeptFrom = -1, linesMoved = 0;
  const size_t oldColumns = old[0].size();

  // The lines before the one holding the first change stand as they stood and so does the line
  // before it, up to the column that opens the changed line: the walk resumes there, in the
  // state a walk from the first column reaches (pen, line, the line's running widths).
  const size_t resume = ResumeColumn(old, changeColumns, lastIndex, panoramic);
  if (resume > 0) {
    pass.line = old[0][resume - 1]->IndexOfMeasureLine;
    firstOfLine = static_cast<int>(resume) - 1 - old[0][resume - 1]->IndexInMeasureLine;
    // Only the line before is read again (placed, and the previous column of its first); the
    // columns before it stay empty.
    columns.reserve(static_cast<size_t>(lastIndex) + 1);
    columns.resize(static_cast<size_t>(std::max(firstOfLine - 1, 0)));
    for (size_t k = columns.size(); k < resume; ++k) {
      Column kept(staves, nullptr);
      for (size_t s = 0; s < staves; ++s) kept[s] = old[s][k].get();
      columns.push_back(std::move(kept));
    }
    for (int line = 0; line < pass.line; ++line) SkipLine();
    for (size_t k = static_cast<size_t>(firstOfLine); k < resume; ++k) {
      notes += columns[k][0]->DesiredNotesWidth;
      secondary += columns[k][0]->SecondaryElementsWidths.TotalWidth;
    }
    if (c.DrawPartName) widest = std::min(CalculateWidestPartName(pass.line), c.PartNameMaxWidth);
    available = AvailableWidth(widest);
    pass.d = static_cast<int>(resume) - 1;
    pass.previous = columns.back();
    c0 = resume;
    reflowFrom = firstOfLine;
  }
  while (pass.d < lastIndex || nextChange < changeColumns.size()) {
    Column column(staves, nullptr);
    pass.recompute = false;
    const int index = pass.d + 1;
    bool reused = false;
    if (nextChange < changeColumns.size() && changeColumns[nextChange][0].MeasureIndex == index) {
      const auto& change = changeColumns[nextChange++];
      switch (ColumnType(change)) {
        case MeasureChangeType::Add:
          for (size_t s = 0; s < staves; ++s) column[s] = CreateReloadedMeasure(index, pass.previous[s], static_cast<int>(s));
          rebuilt = pass.recompute = true;
          break;
        case MeasureChangeType::Change:
          // After a structural change every staff's measure is drawn anew: what it shows (clef,
          // key, tempo, bars) depends on the measure before it.
          for (size_t s = 0; s < staves; ++s) {
            if (rebuilt || staffEntry(change, s) == MeasureChangeType::Change) {
              old[s][c0]->DestroyMeasure();
              column[s] = CreateReloadedMeasure(index, pass.previous[s], static_cast<int>(s));
            } else {
              column[s] = old[s][c0].get();
            }
          }
          ++c0;
          rebuilt = pass.recompute = true;
          break;
        case MeasureChangeType::ChangePitchOnly:
          if (rebuilt) {
            for (size_t s = 0; s < staves; ++s) {
              old[s][c0]->DestroyMeasure();
              column[s] = CreateReloadedMeasure(index, pass.previous[s], static_cast<int>(s));
            }
            ++c0;
            rebuilt = false;
            pass.recompute = true;
            break;
          }
          for (size_t s = 0; s < staves; ++s) {
            MeasureObject& measure = *old[s][c0];
            if (staffEntry(change, s) == MeasureChangeType::ChangePitchOnly) {
              RemoveAccidentals(measure);
              FiguresInstantiator::ReloadAccidentalsInMeasure(measure);
              measure.ApplySkin();
              measure.NoteTiesAndSlurs();
              // An accidental on the first note, now or before, asks for the room before it again.
              if (measure.SecondaryElementsWidths.FirstNoteLeadWidth > 0 ||
                  ScoreCalculations::CalculateFirstNoteLeadWidth(measure, c) > 0) {
                pass.recompute = true;
              }
            }
            column[s] = &measure;
          }
          ++c0;
          break;
        case MeasureChangeType::Delete:
          for (size_t s = 0; s < staves; ++s) old[s][c0]->DestroyMeasure();
          ++c0;
          // The line it stood in loses it: also when no column after it is left to say so.
          rebuilt = true;
          lineKept = false;
          continue;
        default: throw std::invalid_argument(Unknown(ColumnType(change)));
      }
    } else {
      reused = !rebuilt;
      for (size_t s = 0; s < staves; ++s) {
        if (rebuilt) {
          old[s][c0]->DestroyMeasure();
          column[s] = CreateReloadedMeasure(index, pass.previous[s], static_cast<int>(s));
        } else {
          column[s] = old[s][c0].get();
        }
      }
      ++c0;
      pass.recompute = rebuilt;
      rebuilt = false;
    }
    pass.d = index;
    // Where this column stood before the pass, placed as it is (the line-start signs it may hide
    // and show again below leave it as it was).
    const MeasureObject& lead = *column[0];
    const bool placedAsItIs = reused && !pass.firstLayout && lead.IndexOfMeasureLine >= 0 && Placed(column);
    const bool stood = placedAsItIs && lead.MeasureIndex == pass.d;
    const int oldIndex = lead.MeasureIndex, oldLine = lead.IndexOfMeasureLine, oldInLine = lead.IndexInMeasureLine;
    if (static_cast<int>(columns.size()) != pass.d) {
      engine::Debug::LogError(std::to_string(columns.size()) + " is different from " + std::to_string(pass.d));
    }
    FixUpColumn(pass, column);
    if (pass.d == 0) {
      widest = c.DrawPartName ? std::min(CalculateWidestPartName(0), c.PartNameMaxWidth) : 0.0f;
      available = AvailableWidth(widest);
    }
    columns.push_back(column);
    if (pass.recompute) {
      ScoreCalculations::CalculateDesiredWidthFromNotes(c, column);
      ScoreCalculations::CalculateSecondaryElementsWidths(columns, pass.d, c);
    }
    const double o = column[0]->DesiredNotesWidth;
    const double r = column[0]->SecondaryElementsWidths.TotalWidth;
    notes += panoramic ? std::min(2000.0 - r, o) : o;
    secondary += r;
    double v = secondary + notes;
    if (panoramic) {
      if (v > available) {
        const double grow = v - available + 0.01;
        SheetConfig.SheetWidth += static_cast<float>(grow);
        available += static_cast<float>(grow);
      }
    } else {
      v -= (o + r) * c.AllowedWidthPercentOutsideForLastMeasureInLine;
    }
    // A column alone in its line stays there however wide it is (also when no note takes room).
    if (v > available && pass.d > firstOfLine) {
      float nextWidest = widest, nextAvailable = available;
      const bool produced = CreateMissingObjectsForMeasureLine(pass, column, nextWidest, nextAvailable);
      if (pass.recompute) ScoreCalculations::CalculateSecondaryElementsWidths(columns, pass.d, c);
      // This column started the next line before too: the finished line ends where it ended.
      const bool startsAsBefore = stood && oldInLine == 0 && oldLine == pass.line + 1;
      if (!panoramic) {
        if (lineKept && startsAsBefore) {
          SkipLine();
        } else {
          const double lineNotes = notes - o;
          const double m = lineNotes > 0 ? (available - (secondary - r)) / lineNotes : 1.0;
          StretchAndPositionReloadedMeasuresInLine(pass.line, firstOfLine, pass.d - 1, columns, m, available, widest);
        }
      }
      pen.x = lineStartX;
      ++pass.line;
      firstOfLine = pass.d;
      if (produced) {
        widest = nextWidest;
        available = nextAvailable;
      }
      secondary = column[0]->SecondaryElementsWidths.TotalWidth;
      notes = o;
      lineKept = startsAsBefore;
      // From a line that started at this column before (at whatever index and line), the rest
      // of the sheet is as it was: it keeps its places, or moves down or up by whole lines and
      // is numbered again when lines or measures before it came or went.
      if (!panoramic && placedAsItIs && oldInLine == 0 && nextChange == changeColumns.size() &&
          static_cast<size_t>(lastIndex - pass.d) + c0 == oldColumns) {
        for (MeasureObject* m : column) m->DropHeldLineStartSigns();
        keptFrom = pass.d;
        oldKeptFrom = oldIndex;
        linesMoved = pass.line - oldLine;
        // Left where they are unless numbered again or moved.
        if (oldIndex != pass.d || linesMoved != 0) {
          for (size_t k = c0; k < oldColumns; ++k) {
            Column rest(staves, nullptr);
            for (size_t s = 0; s < staves; ++s) {
              rest[s] = old[s][k].get();
              if (oldIndex != pass.d) Renumber(*rest[s], static_cast<int>(columns.size()));
            }
            columns.push_back(std::move(rest));
          }
          if (linesMoved != 0) MoveKeptLines(pass, columns, static_cast<size_t>(keptFrom), widest, available);
        }
        pass.d = lastIndex;
        pass.line = old[0].back()->IndexOfMeasureLine;
        endedEarly = true;
        break;
      }
    } else {
      lineKept = lineKept && stood && oldLine == pass.line && oldInLine == pass.d - firstOfLine;
    }
    for (MeasureObject* m : column) m->DropHeldLineStartSigns();
    pass.previous = column;
  }

  if (!panoramic && !endedEarly) {
    if (!(lineKept && pass.line == pass.oldLastLine && c0 == oldColumns)) {
      const double m = secondary + notes > available && notes > 0 ? (available - secondary) / notes : 1.0;
      StretchAndPositionReloadedMeasuresInLine(pass.line, firstOfLine, pass.d, columns, m, std::min<double>(available, secondary + notes),
                                               widest);
    }
  }
  // The old measures before `resume` and from the kept ones on stay in the lists; the columns of
  // the pass replace those between.
  const size_t newEnd = endedEarly ? static_cast<size_t>(keptFrom) : columns.size();
  const size_t oldEnd = endedEarly ? static_cast<size_t>(oldKeptFrom) : oldColumns;
  const size_t newMiddle = newEnd - resume, oldMiddle = oldEnd - resume, same = std::min(newMiddle, oldMiddle);
  for (size_t s = 0; s < staves; ++s) {
    auto& list = (*staffObjects_)[s]->MeasureObjects;
    list = std::move(old[s]);
    for (size_t i = 0; i < same; ++i) {
      if (list[resume + i].get() != columns[resume + i][s]) list[resume + i] = columns[resume + i][s];
    }
    if (oldMiddle > newMiddle) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(resume + same), list.begin() + static_cast<std::ptrdiff_t>(oldEnd));
    } else if (newMiddle > oldMiddle) {
      std::vector<engine::Ref<MeasureObject>> added;
      added.reserve(newMiddle - same);
      for (size_t k = resume + same; k < newEnd; ++k) added.emplace_back(columns[k][s]);
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(resume + same), std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
    }
  }
  if (panoramic) {
    float staffWidth = 0;
    for (const Column& column : columns) staffWidth += std::min(column[0]->GetDesiredWidth(), 2000.0f);
    SheetConfig.SheetWidth = std::max(2000.0f, c.PartNameBracketWidth + widest + c.PartNameSpacePaddingX + staffWidth);
    pen.x = -SheetConfig.SheetWidth / 2;
    const double m = secondary + notes > available && notes > 0 ? (available - secondary) / notes : 1.0;
    if (!columns.empty()) StretchAndPositionReloadedMeasuresInLine(0, 0, pass.d, columns, m, staffWidth, widest);
    SetupSheetBackground();
  }
  const auto& lead = (*staffObjects_)[0]->MeasureObjects;
  const int lastLine = lead.empty() ? -1 : lead.back()->IndexOfMeasureLine;
  if (lastLine != pass.oldLastLine) {
    for (auto& staff : *staffObjects_) staff->DeleteExcessStaffBackgrounds(lastLine + 1);
    if (c.DrawPartName) DeleteExcessPartObjects(pass.line);
    SetupSheetBackground();
  }
  ScorePools::DisableUnusedObjectsExceptTiesAndSlurs();
  if (pass.firstLayout) {
    ProcessAllTiesAndSlurs();
  } else {
    if (keptFrom < 0) keptFrom = oldKeptFrom = static_cast<int>(lead.size());
    ProcessTiesAndSlursFrom(reflowFrom, keptFrom, oldKeptFrom, linesMoved != 0 ? KeptLines::Moved : KeptLines::Stood);
  }
  if (OnScoreReload) OnScoreReload();
}

}  // namespace melodeck
