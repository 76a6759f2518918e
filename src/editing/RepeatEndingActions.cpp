/*
 * Drives the drag of a repeat ending to a new first measure, and its deletion. OnStartDrag fixes
 * the allowed range in static state, OnDrag redraws a preview whenever the pointer reaches another
 * measure, and OnEndDrag writes the result to the score; the score's data stays untouched until
 * then. Since the state is static there is one drag at a time, and OnStartDrag has to come first.
 * Both edits end in Commit, which passes them on to the shared cleanup with the selection and
 * cursor they found.
 */
#include "editing/RepeatEndingActions.h"

#include <algorithm>
#include <vector>

#include "editing/SheetStaticMethods.h"
#include "score/Score.h"
#include "sheet/MeasureObject.h"
#include "sheet/RepeatEndingObject.h"
#include "sheet/ScoreConsts.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/StaffObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

namespace {

// Null without a score or without staves; MeasureCount turns that into 0, which the entry points
// use as their guard.
const Staff* FirstStaff(const ScoreObject& scoreObject) {
  if (!scoreObject.Score || scoreObject.Score->AllStaves.empty()) return nullptr;
  return scoreObject.Score->AllStaves[0].get();
}

int MeasureCount(const ScoreObject& scoreObject) {
  const Staff* staff = FirstStaff(scoreObject);
  return staff != nullptr ? static_cast<int>(staff->Measures.size()) : 0;
}

// Checks nothing itself: the caller must have a first staff and an index within it, which a valid
// drag's bounds provide.
bool HasRepeatEnd(const ScoreObject& scoreObject, int measureIndex) {
  return FirstStaff(scoreObject)->Measures[static_cast<size_t>(measureIndex)]->HasRepeatEnd;
}

// The drawn measure of every staff object at `measureIndex`.
template <class F>
void ForEachDrawnMeasure(ScoreObject& scoreObject, int measureIndex, F&& action) {
  for (const auto& staff : scoreObject.StaffObjects()) {
    // Staff objects may be missing or hold fewer measures than the first staff; those are passed
    // over.
    if (!staff || measureIndex < 0 || measureIndex >= static_cast<int>(staff->MeasureObjects.size())) continue;
    if (MeasureObject* measure = staff->MeasureObjects[static_cast<size_t>(measureIndex)].get()) action(*measure);
  }
}

void GiveNormalColors(MeasureObject& measure) {
  if (measure.RepeatEndingBracket != nullptr) {
    measure.RepeatEndingBracket->SetColor(ScoreConsts::TEXT_BLACK_COLOR, ScoreConsts::BLACK_COLOR);
  }
}

}  // namespace

void RepeatEndingActions::OnStartDrag(int index, ScoreObject& scoreObject) {
  const int count = MeasureCount(scoreObject);
  originalIndex = index;
  previousFrameIndex = -1;
  isDragValid = false;
  if (count == 0 || index < 0 || index >= count) return;
  const Staff& staff = *FirstStaff(scoreObject);
  // Without a repeat start before it, the section begins at the first measure.
  repeatEndingMin = 0;
  // The measure with the repeat start is itself left out of the range. With 8 measures, a start at
  // 2, an end at 6 and the ending at 5, the search goes 4, 3, 2 and sets the minimum to 3; the
  // loop below sets the maximum to 6.
  for (int i = index - 1; i >= 0; --i) {
    if (staff.Measures[static_cast<size_t>(i)]->HasRepeatStart) {
      repeatEndingMin = i + 1;
      break;
    }
  }
  for (int i = index; i < count; ++i) {
    if (staff.Measures[static_cast<size_t>(i)]->HasRepeatEnd) {
      repeatEndingMax = i;
      isDragValid = true;
      break;
    }
  }
  repeatEndingMin = std::clamp(repeatEndingMin, 0, count - 1);
  // Without a repeat end the maximum still holds an earlier drag's value. The clamp fits it to
  // this score, and isDragValid stays false, so neither OnDrag nor OnEndDrag uses it.
  repeatEndingMax = std::clamp(repeatEndingMax, 0, count - 1);
}

void RepeatEndingActions::OnDrag(int index, ScoreObject& scoreObject) {
  if (!isDragValid || index == previousFrameIndex) return;
  previousFrameIndex = index;
  // The whole range is cleared first, because the last preview may have begun at an earlier
  // measure than the new one.
  DisableRepeatSection(scoreObject);
  if (index < repeatEndingMin || index > repeatEndingMax) {
    // Outside the range the ending is shown where the drag began, in black instead of the
    // highlight color.
    InvalidStateVisuals(scoreObject);
  } else {
    EnableAfterMeasureIndex(index, scoreObject);
  }
  // The pools are tidied after the new preview is drawn, not between clearing and drawing.
  ScorePools::Texts.DeactivateUnusedObjects();
  ScorePools::Brackets.DeactivateUnusedObjects();
  ScorePools::RepeatEndings.DeactivateUnusedObjects();
}

void RepeatEndingActions::DisableRepeatSection(ScoreObject& scoreObject) {
  for (int m = repeatEndingMin; m <= repeatEndingMax; ++m) {
    ForEachDrawnMeasure(scoreObject, m, [](MeasureObject& measure) {
      // The color reset needs the bracket, so it comes before the call that destroys it.
      GiveNormalColors(measure);
      measure.DestroyRepeatEnding();
    });
  }
}

void RepeatEndingActions::PreviewFrom(int first, ScoreObject& scoreObject, bool isValid) {
  const engine::Color color = isValid ? ScoreConsts::HIGHLIGHT_COLOR : ScoreConsts::BLACK_COLOR;
  for (int m = first; m <= repeatEndingMax; ++m) {
    // The repeat end is read from the first staff and applied to the drawn measure of every staff.
    const bool last = HasRepeatEnd(scoreObject, m);
    ForEachDrawnMeasure(scoreObject, m, [&](MeasureObject& measure) { measure.FakeRepeatEndings(m == first, last, color); });
    if (last) break;
  }
}

void RepeatEndingActions::InvalidStateVisuals(ScoreObject& scoreObject) { PreviewFrom(originalIndex, scoreObject, false); }

void RepeatEndingActions::EnableAfterMeasureIndex(int index, ScoreObject& scoreObject) {
  PreviewFrom(index, scoreObject, true);
}

namespace {
SheetStaticMethods::NoteIndexesPerStaff SelectionOf(const SelectionsController& selections) {
  if (!selections.Selections) return {};
  return ScoreSelectionsExtensions::ToListOfLists(selections.Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
}
}  // namespace

void RepeatEndingActions::OnEndDrag(int measureIndex, ScoreObject& scoreObject, SelectionsController& selections) {
  // Taken before the score changes, since Cleanup deselects and the old indexes are needed
  // afterwards.
  const SheetStaticMethods::NoteIndexesPerStaff selected = SelectionOf(selections);
  if (!isDragValid || measureIndex < repeatEndingMin || measureIndex > repeatEndingMax) return;
  for (int m = measureIndex; m <= repeatEndingMax; ++m) ForEachDrawnMeasure(scoreObject, m, GiveNormalColors);
  const bool measuresWereSelected = selections.Selections && selections.Selections->AreAnyMeasuresSelected();
  Score& score = *scoreObject.Score;
  // Empties the change logs so that the undo step Cleanup records covers this edit alone.
  score.ClearChanges();
  std::vector<int> measures;
  // The ending covers every measure up to the repeat end: a drop at 4 with the maximum at 6 gives
  // 4, 5, 6.
  for (int m = measureIndex; m <= repeatEndingMax; ++m) measures.push_back(m);
  (void)score.AddRepeatEnding(measures);
  Commit(scoreObject, selections, selected, measuresWereSelected);
}

void RepeatEndingActions::Delete(int index, ScoreObject& scoreObject, SelectionsController& selections) {
  // Also covers a missing score, whose measure count is 0, before the score is dereferenced below.
  if (index < 0 || index >= MeasureCount(scoreObject)) return;
  const SheetStaticMethods::NoteIndexesPerStaff selected = SelectionOf(selections);
  const bool measuresWereSelected = selections.Selections && selections.Selections->AreAnyMeasuresSelected();
  Score& score = *scoreObject.Score;
  score.ClearChanges();
  score.DeleteRepeatEnding({index});
  Commit(scoreObject, selections, selected, measuresWereSelected);
}

void RepeatEndingActions::Commit(ScoreObject& scoreObject, SelectionsController& selections,
                                 const std::vector<std::vector<NoteIndex>>& selected, bool measuresWereSelected) {
  const GlobalNoteIndex cursor = selections.GetCursorNoteIndex();
  // Select is added only when whole measures were selected before the edit.
  const CleanupType flags = measuresWereSelected
                                ? CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select
                                : CleanupType::DeselectAll | CleanupType::Reload;
  SheetStaticMethods::Cleanup(scoreObject, selections, flags, &selected, cursor);
  selections.ChangeCursorNoteIndex(cursor, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                   SelectionRectOptions::None, CursorOptions::None);
}

}  // namespace melodeck
