/*
 * Draws the selection model over the score as bars behind runs of notes, measure highlights and
 * marks on single chord members, and starts the flash over inserted notes. A redraw returns the
 * old marks to their pools while still active, takes out what it needs and then deactivates the
 * leftovers. One drawn staff gets bars fitted to its own notes; several staves share bar segments
 * computed from the first drawn staff. Selection bars and flashing bars come from the same pool,
 * so each bar needs exactly one holder: noteHighlights_ or the flash.
 */
#include "sheet/selections/SelectionsController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "sheet/GeneralHighlightObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ObjectGroupingUtils.h"
#include "sheet/ScoreObject.h"
#include "sheet/StaffObject.h"
#include "sheet/selections/NoteHighlightGeometry.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"

namespace melodeck {

namespace {

// The note object whose local x scale sizes a bar: the chord's first member for a chord.
const NoteObject& ScaleSource(const NoteObject& note) {
  // A chord whose member objects are missing is measured by its own transform instead.
  if (note.IsChord() && !note.ChordNoteObjects.empty() && note.ChordNoteObjects.front()) {
    return *note.ChordNoteObjects.front();
  }
  return note;
}

// With no highlight the width is 0, so a bar reaching the measure's end stops at the measure's own
// x position.
float HighlightWidthOf(const MeasureObject& measure) { return measure.Highlight ? measure.Highlight->size().x : 0.0f; }

// A bar's height in the measure's units: the staff's lines and half the measure highlight's band
// around them, so the bar stands out inside the highlighted measure. Centred, like that highlight.
void FitBarToStaff(engine::SpriteRenderer& bar, const MeasureObject& measure) {
  float height = bar.size().y;
  if (measure.sheetConfig != nullptr) {
    const float lines = measure.sheetConfig->HeightOfLinesSection();
    const float band = measure.Highlight ? measure.Highlight->size().y : lines;
    height = lines + std::max(0.0f, band - lines) * 0.5f;
  }
  bar.set_size({bar.size().x, height});
  const engine::Vector3 local = bar.transform().localPosition();
  bar.transform().set_localPosition({local.x, 0, local.z});
}

// Collects the sizes that the segment calculation needs. Values for notes the measure does not
// have keep the structure's defaults, and a first note without a model counts as length 1.
MeasureHighlightGeometry GeometryOf(const MeasureObject& measure) {
  MeasureHighlightGeometry geometry;
  geometry.HighlightWidth = HighlightWidthOf(measure);
  geometry.IndexOfMeasureLine = measure.IndexOfMeasureLine;
  geometry.IndexInMeasureLine = measure.IndexInMeasureLine;
  if (!measure.NoteObjects.empty() && measure.NoteObjects.front()) {
    const NoteObject& first = *measure.NoteObjects.front();
    geometry.FirstNoteLocalX = first.transform().localPosition().x;
    geometry.FirstNoteLength = first.Note ? first.Note->Length.Value : 1.0f;
    geometry.FirstNoteScaleX = ScaleSource(first).transform().localScale().x;
  }
  if (measure.NoteObjects.size() > 1 && measure.NoteObjects[1]) {
    geometry.SecondNoteLocalX = measure.NoteObjects[1]->transform().localPosition().x;
  }
  return geometry;
}

}  // namespace

// Stretches one bar from the first note to the note after the last one, or to the end of the last
// measure. Both edges are world positions, so the bar may cross measures, although it is attached
// to the first one.
void SelectionsController::AdjustHighlight(engine::SpriteRenderer& highlight, NoteObject& firstNoteObj,
                                           NoteObject& lastNoteObj) {
  const GlobalNoteIndex& first = firstNoteObj.NoteIndex;
  const GlobalNoteIndex& last = lastNoteObj.NoteIndex;
  MeasureObject& firstMeasure = scoreObject->GetMeasure(first.StaffIndexInScore, first.MeasureIndex);
  // Attached before sizing, because FitBarToStaff sets the height and the local position in this
  // measure's units.
  highlight.transform().SetParent(&firstMeasure.transform(), false);

  const float s = scoreObject->transform().localScale().x;
  MeasureObject& lastMeasure = scoreObject->GetMeasure(last.StaffIndexInScore, last.MeasureIndex);
  const int nextNote = last.NoteIndexInMeasure + 1;
  float right = 0.0f;
  if (nextNote < static_cast<int>(lastMeasure.NoteObjects.size())) {
    right = scoreObject->GetNote(last.StaffIndexInScore, NoteIndex(last.MeasureIndex, nextNote, -1)).transform().position().x;
  } else {
    // The measure's position is its centre, and the sheet scale turns its half width into world
    // units: at x 10 with width 8 and scale 0.5 the edge is 10 + 0.5 * 4 = 12.
    right = lastMeasure.transform().position().x + s * (HighlightWidthOf(lastMeasure) * 0.5f);
  }
  const float q = ScaleSource(firstNoteObj).transform().localScale().x;
  float left = firstNoteObj.transform().position().x;
  // A chord's own position is not its left edge, so the start is shifted by an amount derived from
  // the scales of the chord and its first member.
  if (firstNoteObj.IsChord()) {
    const NoteObject& member = ScaleSource(firstNoteObj);
    const float bodyScale = member.BodyTransform ? member.BodyTransform->localScale().x : 1.0f;
    left += NoteHighlightGeometry::ChordLeftEdgeShift(q, firstNoteObj.transform().lossyScale().x, bodyScale);
  }
  const auto placement = NoteHighlightGeometry::SingleStaffBar(left, right, s, q);
  highlight.set_size({placement.Width, highlight.size().y});
  FitBarToStaff(highlight, firstMeasure);
  // Read after FitBarToStaff, so that the centred height survives and only x is replaced.
  const engine::Vector3 position = highlight.transform().position();
  highlight.transform().set_position({placement.WorldX, position.y, position.z});
}

// Places one bar per run of notes, with runs also split where the sheet breaks into a new line.
// The bars are out of the pool when returned, so the caller must keep them and later give them
// back.
std::vector<SelectionsController::SpriteRef> SelectionsController::PlaceBarsAlongRuns(
    int staffIndexInScore, const std::vector<NoteIndex>& notes) {
  std::vector<SpriteRef> bars;
  const StaffObject& staff = scoreObject->GetStaff(staffIndexInScore);
  for (const NoteRange& run : ObjectGroupingUtils::IterateNoteGroups_SplitLines(notes, staff.MeasureObjects)) {
    SpriteRef bar = noteHighlightPool_->GetWithoutActivating();
    AdjustHighlight(*bar, scoreObject->GetNote(staffIndexInScore, run.First),
                    scoreObject->GetNote(staffIndexInScore, run.Last));
    bars.push_back(bar);
  }
  return bars;
}

void SelectionsController::VisuallySelectNotes() {
  // Returned without deactivating, so a bar that is used again at once is not switched off and on.
  for (const SpriteRef& bar : noteHighlights_) noteHighlightPool_->AddWithoutDeactivating(bar);
  noteHighlights_.clear();
  for (auto& [note, highlight] : notesOnChords_) generalHighlightPool_->AddWithoutDeactivating(highlight);
  notesOnChords_.clear();

  // The old marks were returned while active, so even an empty selection has to deactivate them
  // before leaving.
  if (Selections->NumOfSelectedMeasures() == 0) {
    noteHighlightPool_->DeactivateUnusedObjects();
    generalHighlightPool_->DeactivateUnusedObjects();
    return;
  }
  // Counts the staves that are drawn, not those in the score, so a score with one visible staff
  // takes the simpler path.
  if (scoreObject->StaffObjects().size() == 1) {
    ShowSingleStaffSelection();
  } else {
    ShowMultiStaffSelection();
  }
  noteHighlightPool_->DeactivateUnusedObjects();

  const Score& score = ScoreModel();
  const int staffCount = static_cast<int>(score.AllStaves.size());
  for (int s = 0; s < staffCount; ++s) {
    for (const NoteIndex& entry : Selections->StaffAt(s).IterateSelectedNoteIndexesIncludingNotesInChords()) {
      // An index of -1 stands for the whole note or chord, which the bars already show. Only
      // members selected singly get a mark of their own.
      if (entry.IndexInChord == -1) continue;
      NoteObject& member = scoreObject->GetNote(s, entry);
      HighlightRef highlight = generalHighlightPool_->GetWithoutActivating();
      highlight->SetupHighlightNoteBody(member);
      // Attached to the member, so the mark follows when the note moves.
      highlight->transform().SetParent(&member.transform(), false);
      notesOnChords_.emplace_back(&member, highlight);
    }
  }
  generalHighlightPool_->DeactivateUnusedObjects();
}

// Partly selected chords are left out of the runs and show only their member marks, but their
// measures are still highlighted.
void SelectionsController::ShowSingleStaffSelection() {
  const int s = ScoreModel().GetFirstVisibleStaffIndex();
  const std::vector<NoteIndex> notes =
      Selections->StaffAt(s).IterateSelectedNoteIndexesIgnoringIncompletelySelectedChords().ToList();
  noteHighlights_ = PlaceBarsAlongRuns(s, notes);
  for (int m : Selections->IterateSelectedMeasureIndexes()) SetMeasureHighlight(s, m, true);
}

void SelectionsController::ShowMultiStaffSelection() {
  const Score& score = ScoreModel();
  const auto snapshot = ScoreSelectionsExtensions::ToListOfLists(Selections->IterateSelectedNoteIndexes());
  // At least one staff must be drawn, since at() throws on an empty list.
  const int firstDrawn = scoreObject->StaffObjectIndexToStaffIndex().at(0);
  const StaffObject& firstDrawnStaff = scoreObject->GetStaff(firstDrawn);
  // Every staff's bars use the measure geometry of this one staff, so they line up vertically.
  auto geometryAt = [&](int m) { return GeometryOf(*firstDrawnStaff.MeasureObjects.at(static_cast<size_t>(m))); };
  std::vector<NotesHighlightInfo> segments;
  for (const SelectionArea& block : ScoreSelections::IterateSelectionAreas(score, snapshot)) {
    for (const NotesHighlightInfo& segment :
         NoteHighlightGeometry::MultiStaffSegments(block, *score.AllStaves.at(0), geometryAt)) {
      segments.push_back(segment);
    }
  }
  for (const StaffWithSelection& entry : ScoreSelections::EnumerateStavesWithSelections(score, snapshot)) {
    // A hidden staff can be part of the selection, but it gets no bars.
    if (!score.IsStaffVisible(entry.StaffIndex)) continue;
    for (const NotesHighlightInfo& segment : segments) {
      SpriteRef bar = noteHighlightPool_->GetWithoutActivating();
      MeasureObject& measure = scoreObject->GetMeasure(entry.StaffIndex, segment.HighlightStartMeasureIndex);
      bar->transform().SetParent(&measure.transform(), false);
      bar->set_size({segment.HighlightsSize, bar->size().y});
      FitBarToStaff(*bar, measure);
      // Segment positions are local to the start measure, unlike the world positions in
      // AdjustHighlight. x is set last, and y keeps the centring from FitBarToStaff.
      const engine::Vector3 local = bar->transform().localPosition();
      bar->transform().set_localPosition({segment.HighlightXPosition, local.y, local.z});
      noteHighlights_.push_back(bar);
      // A segment starting at measure 4 with 3 measures lights 4, 5 and 6 on this staff.
      for (int i = 0; i < segment.NMeasuresIncluded; ++i) {
        SetMeasureHighlight(entry.StaffIndex, segment.HighlightStartMeasureIndex + i, true);
      }
    }
  }
}

// Flashes the inserted notes and their measures without changing the selection model. The
// selection's bars are given up first, so they are not shown beneath the flash and can be reused
// for it.
void SelectionsController::PlaceTemporaryHighlights(const std::vector<std::vector<NoteIndex>>& insertedNotesPerStaff) {
  for (const SpriteRef& bar : noteHighlights_) noteHighlightPool_->AddWithoutDeactivating(bar);
  noteHighlights_.clear();

  const Score& score = ScoreModel();
  std::vector<SpriteRef> bars;
  for (size_t s = 0; s < insertedNotesPerStaff.size(); ++s) {
    if (insertedNotesPerStaff[s].empty() || !score.IsStaffVisible(static_cast<int>(s))) continue;
    for (const SpriteRef& bar : PlaceBarsAlongRuns(static_cast<int>(s), insertedNotesPerStaff[s])) bars.push_back(bar);
  }
  // Switches off the returned bars that the flash did not take.
  noteHighlightPool_->DeactivateUnusedObjects();

  // The flash keeps this plain pointer, so the pool must not be replaced or destroyed while a
  // flash is running.
  auto* pool = noteHighlightPool_.get();
  noteTemporaryHighlightSequence_.Start(
      noteHighlightColor_, bars,
      [pool](engine::SpriteRenderer& bar, bool show) {
        if (show) {
          bar.gameObject().SetActive(true);
        } else {
          // The flash is the only holder of these bars, so hiding one also returns it to the pool.
          pool->Add(&bar);
        }
      },
      {});

  std::vector<SpriteRef> measureSprites;
  for (size_t s = 0; s < insertedNotesPerStaff.size(); ++s) {
    const auto& notes = insertedNotesPerStaff[s];
    if (notes.empty() || !score.IsStaffVisible(static_cast<int>(s))) continue;
    // Takes every measure from the first note's to the last note's, so the list must be in measure
    // order. Notes in measures 2 and 5 also flash 3 and 4.
    for (int m = notes.front().MeasureIndex; m <= notes.back().MeasureIndex; ++m) {
      MeasureObject& measure = scoreObject->GetMeasure(static_cast<int>(s), m);
      if (measure.Highlight) measureSprites.emplace_back(measure.Highlight);
    }
  }
  // These sprites belong to their measures and not to a pool, so the flash only switches them on
  // and off.
  measureTemporaryHighlightSequence_.Start(
      measureHighlightColor_, measureSprites, [](engine::SpriteRenderer& sprite, bool show) { sprite.set_enabled(show); },
      {});
}

}  // namespace melodeck
