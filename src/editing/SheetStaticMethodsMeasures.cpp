/*
 * Applies tempo, clef, key signature and time signature changes to groups of measures, then
 * reports the groups that already had the wanted value. Tempo, clef and key signature share one
 * path: remember the selection, clear the score's change list, let the score or staff fill one
 * result per group, then warn, clean up and restore the cursor. Time signatures take another path,
 * because they can overwrite other signs and can fail. Their ranges are filtered first, the user
 * confirms if signs would be lost, and only then is the score changed.
 */
#include <string>
#include <tuple>
#include <vector>

#include "editing/MessageFormat.h"
#include "editing/NotificationSystem.h"
#include "editing/SheetStaticMethods.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/KeySignatureDialog.h"
#include "editing/dialogs/TempoDialog.h"
#include "editing/dialogs/TimeSignatureDialog.h"
#include "engine/core/Ref.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "score/GroupingUtils.h"
#include "score/Score.h"
#include "score/changes/NoteTooShortException.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

namespace {

void Warn(const std::string& message) { NotificationSystem::Notify(message, NotificationType::Warning, 5, -1); }

}  // namespace

void SheetStaticMethods::ChangeBpm(const std::vector<int>& measureIndexes, const TempoDialog& dialog,
                                   SelectionsController& selections, ScoreObject& scoreObject) {
  ChangeBpm(measureIndexes, static_cast<float>(dialog.Bpm()), selections, scoreObject);
}

void SheetStaticMethods::ChangeBpm(const std::vector<int>& measureIndexes, float bpm, SelectionsController& selections,
                                   ScoreObject& scoreObject) {
  ChangeOnEveryStaff(selections, scoreObject, "msg-measures-in-range-already-have-tempo",
                     [&](Score& score, std::vector<bool>& results) { score.ChangeBpm(measureIndexes, bpm, results); });
}

// Runs a change that covers the whole score in one call. The change callback must fill one bool
// per measure group, true where the group really changed; the shared follow-up turns each false
// into a warning built from messageId.
void SheetStaticMethods::ChangeOnEveryStaff(SelectionsController& selections, ScoreObject& scoreObject,
                                            const std::string& messageId,
                                            const std::function<void(Score&, std::vector<bool>&)>& change) {
  // Read before the change because the follow-up deselects everything and then needs this list
  // both for the undo entry and for selecting again.
  const NoteIndexesPerStaff selection = SelectionIncludingChords(selections);
  Score& score = *scoreObject.Score;
  score.ClearChanges();
  // The score reports the groups once, as staff 0's entry.
  GroupResults results(score.AllStaves.size());
  // A score without staves has no entry 0 to fill, so it is left before the change runs.
  if (results.empty()) return;
  results[0].emplace();
  change(score, *results[0]);
  AfterChanges_RestoreSelections_ShowNotifications(selections, scoreObject, selection, results, messageId);
}

void SheetStaticMethods::ChangeClef(const std::vector<int>& measureIndexes, const ClefDialog& dialog,
                                    SelectionsController& selections, ScoreObject& scoreObject, int staffIndexInScore) {
  ChangeClef(measureIndexes, melodeck::Clef(dialog.Clef(), dialog.OctaveChange()), selections, scoreObject,
             staffIndexInScore);
}

void SheetStaticMethods::ChangeClef(const std::vector<int>& measureIndexes, const melodeck::Clef& clef,
                                    SelectionsController& selections, ScoreObject& scoreObject, int staffIndexInScore) {
  const NoteIndexesPerStaff selection = SelectionIncludingChords(selections);
  Score& score = *scoreObject.Score;
  score.ClearChanges();
  GroupResults results(score.AllStaves.size());
  for (size_t s = 0; s < score.AllStaves.size(); ++s) {
    // With -1 the staves holding selected notes are changed; otherwise the given staff alone is,
    // whatever is selected. In a three-staff score with notes selected on staves 0 and 2, -1
    // changes both of those, while 1 changes staff 1.
    const bool asked = staffIndexInScore == -1 ? s < selection.size() && !selection[s].empty()
                                               : static_cast<int>(s) == staffIndexInScore;
    if (!asked) continue;
    // An engaged entry marks the staff as asked. Staves left at nullopt are skipped in the
    // follow-up and so cause no warnings.
    results[s].emplace();
    score.AllStaves[s]->ChangeClef(measureIndexes, clef, *results[s]);
  }
  AfterChanges_RestoreSelections_ShowNotifications(selections, scoreObject, selection, results,
                                                   "msg-measures-in-range-already-have-clef");
}

void SheetStaticMethods::ChangeKeySignature(const std::vector<int>& measureIndexes, const KeySignatureDialog& dialog,
                                            SelectionsController& selections, ScoreObject& scoreObject) {
  // The transpose choice is read from a static member of the dialog class, not from this dialog
  // instance.
  ChangeKeySignature(measureIndexes, melodeck::KeySignature(dialog.Mode(), dialog.Fifths()),
                     KeySignatureDialog::doTranspose, selections, scoreObject);
}

void SheetStaticMethods::ChangeKeySignature(const std::vector<int>& measureIndexes,
                                            const melodeck::KeySignature& keySignature, bool doTranspose,
                                            SelectionsController& selections, ScoreObject& scoreObject) {
  ChangeOnEveryStaff(selections, scoreObject, "msg-measures-in-range-already-have-key-signature",
                     [&](Score& score, std::vector<bool>& results) {
                       score.ChangeKeySignature(measureIndexes, keySignature, doTranspose, results);
                     });
}

// Warns about each group that stayed the same, then redraws and restores the selection if at least
// one group changed. Results {true, false} on one staff give a single warning, for group 2, and
// the cleanup still runs.
void SheetStaticMethods::AfterChanges_RestoreSelections_ShowNotifications(SelectionsController& selections,
                                                                          ScoreObject& scoreObject,
                                                                          const NoteIndexesPerStaff& selection,
                                                                          const GroupResults& results,
                                                                          const std::string& messageId) {
  bool changedSomething = false;
  for (const std::optional<std::vector<bool>>& staffResults : results) {
    if (!staffResults) continue;
    for (size_t group = 0; group < staffResults->size(); ++group) {
      if ((*staffResults)[group]) {
        changedSomething = true;
      } else {
        Warn(MessageFormat::Format(Language::Get(messageId), group + 1));
      }
    }
  }
  // With nothing changed, the selection and cursor are left exactly as they were.
  if (!changedSomething) return;

  std::optional<GlobalNoteIndex> cursor;
  std::optional<GlobalNoteIndex> pivot;
  // Must be asked before Cleanup, whose DeselectAll step would empty the selection being tested.
  const bool measuresSelected = selections.Selections && selections.Selections->AreAnyMeasuresSelected();
  if (measuresSelected) {
    // Without selected notes both stay empty, and the cursor call below receives nullopt for them.
    if (const auto ends = EndsOfFirstStaff(selection)) std::tie(cursor, pivot) = *ends;
  }
  Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select, &selection,
          cursor);
  if (measuresSelected) {
    selections.ChangeCursorNoteIndex(cursor, pivot, std::nullopt, BehaviourOptions::None,
                                     SelectionRectOptions::ReportMeasures, CursorOptions::None);
  } else {
    // For a plain note selection no new cursor is passed; the option asks for the present pivot
    // and range to be kept.
    selections.ChangeCursorNoteIndex(std::nullopt, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                     SelectionRectOptions::ReportMeasures, CursorOptions::None);
  }
}

// Yields the last and the first entry, in that order, of the first staff that has entries,
// matching the (cursor, pivot) order callers unpack. For lists {{}, {a, b, c}} the result is c and
// a, both on staff 1. It relies on each list being in score order.
std::optional<std::pair<GlobalNoteIndex, GlobalNoteIndex>> SheetStaticMethods::EndsOfFirstStaff(
    const NoteIndexesPerStaff& lists) {
  for (size_t s = 0; s < lists.size(); ++s) {
    if (lists[s].empty()) continue;
    return std::pair{GlobalNoteIndex(static_cast<int>(s), lists[s].back()),
                     GlobalNoteIndex(static_cast<int>(s), lists[s].front())};
  }
  return std::nullopt;
}

// ---- Time signature ----

void SheetStaticMethods::ChangeTimeSignature(const std::vector<int>& measureIndexes, const TimeSignatureDialog& dialog,
                                             SelectionsController& selections, ScoreObject& scoreObject) {
  ChangeTimeSignature(measureIndexes, dialog.UpperNumber(), dialog.LowerNumber(), selections, scoreObject);
}

void SheetStaticMethods::ChangeTimeSignature(const std::vector<int>& measureIndexes, int upperNumber, int lowerNumber,
                                             SelectionsController& selections, ScoreObject& scoreObject) {
  const Score& score = *scoreObject.Score;
  // Groups that already have the wanted signature throughout are dropped here, so neither the
  // confirmation text nor the change deals with them.
  std::vector<IndexRange> ranges = CalculateValidTimeSignatureChangeRanges(score, measureIndexes, upperNumber, lowerNumber);
  if (ranges.empty()) {
    Warn(Language::Get("msg-measures-in-range-already-have-time-signature"));
    return;
  }
  const std::string warnings = ProcessChangeTimeSignatureWarnings(score, ranges);
  if (warnings.empty()) {
    ChangeTimeSignature_TheRealCallback(scoreObject, selections, ranges, upperNumber, lowerNumber);
    return;
  }
  // The confirmation callback may run after this method has returned. It therefore holds handles
  // that it tests before use, and copies of the ranges and numbers instead of references to
  // locals.
  engine::Ref<ScoreObject> sheet(&scoreObject);
  engine::Ref<SelectionsController> controller(&selections);
  // The change destroys the listed signs: asked in red.
  ConfirmationDialog::Create(
      warnings,
      [sheet, controller, ranges, upperNumber, lowerNumber] {
        if (sheet && controller) ChangeTimeSignature_TheRealCallback(*sheet, *controller, ranges, upperNumber, lowerNumber);
      },
      {}, std::nullopt, std::nullopt, ConfirmLook::Danger);
}

// Keeps a group whole as soon as one of its measures differs from the wanted signature. If groups
// 1-3 and 6-7 are asked for 3/4 and measure 2 alone has another signature, 1-3 is returned and 6-7
// is dropped. Staff 0 stands for the whole score in this comparison.
std::vector<IndexRange> SheetStaticMethods::CalculateValidTimeSignatureChangeRanges(const Score& score,
                                                                                    const std::vector<int>& measureIndexes,
                                                                                    int upperNumber, int lowerNumber) {
  if (measureIndexes.empty() || score.AllStaves.empty()) return {};
  const TimeSignature wanted(upperNumber, lowerNumber);
  const Staff& first = *score.AllStaves[0];
  std::vector<IndexRange> ranges;
  for (const IndexRange& range : GroupingUtils::IterateMeasureGroups(measureIndexes)) {
    for (int m = range.First; m <= range.Last; ++m) {
      if (!first[m]->TimeSignature.Equals(wanted)) {
        ranges.push_back(range);
        // One differing measure is enough; going on would add the same range again.
        break;
      }
    }
  }
  return ranges;
}

// Builds the confirmation text, one paragraph per range that would lose signs, closed by a
// question. An empty string means nothing would be lost, and the caller then applies the change
// without asking.
std::string SheetStaticMethods::ProcessChangeTimeSignatureWarnings(const Score& score,
                                                                   const std::vector<IndexRange>& ranges) {
  if (score.AllStaves.empty()) return {};
  const Staff& staff = *score.AllStaves[0];
  std::string text;
  for (const IndexRange& range : ranges) {
    // Signs are compared with those of the range's first measure, so a range of one measure has
    // nothing to lose.
    if (range.Last <= range.First) continue;
    const Measure& first = *staff[range.First];
    bool clef = false, key = false, repeatSection = false, repeatEnding = false, tempo = false;
    for (int m = range.First + 1; m <= range.Last; ++m) {
      const Measure& measure = *staff[m];
      clef = clef || !measure.Clef.Equals(first.Clef);
      key = key || !measure.KeySignature.Equals(first.KeySignature);
      // Looks for repeat signs strictly inside the range. For measures 2 to 4 that means a start
      // at 3 or 4, or an end at 2 or 3; a start at 2 or an end at 4 lies on the outer edge and
      // does not count.
      repeatSection = repeatSection || measure.HasRepeatStart || staff[m - 1]->HasRepeatEnd;
      // An ending number matters only where the range's last measure closes a repeat and its
      // number differs from the first measure's.
      repeatEnding = repeatEnding || (measure.HasRepeatEnd && m == range.Last &&
                                      measure.RepeatEndingNumber != first.RepeatEndingNumber);
      tempo = tempo || measure.Bpm != first.Bpm;
    }
    std::vector<std::string> items;
    if (clef) items.push_back(Language::Get("clef"));
    if (key) items.push_back(Language::Get("key-signature"));
    if (repeatSection) items.push_back(Language::Get("repeat-section"));
    if (repeatEnding) items.push_back(Language::Get("repeat-ending"));
    if (tempo) items.push_back(Language::Get("tempo-marker"));
    if (items.empty()) continue;
    // Joins the names for reading: one item stands alone, two become "a and b", three become "a, b
    // and c", with the localized word for "and".
    std::string list = items.back();
    if (items.size() > 1) {
      list.clear();
      for (size_t i = 0; i + 1 < items.size(); ++i) list += (i > 0 ? ", " : "") + items[i];
      list += " " + Language::Get("and") + " " + items.back();
    }
    // Measure indexes count from 0 while the text counts from 1, so the range 2 to 4 is shown as 3
    // to 5.
    text += MessageFormat::Format(Language::Get("msg-changing-measures-will-destroy") + "\n\n", range.First + 1,
                                  range.Last + 1, list);
  }
  if (!text.empty()) text += Language::Get("question-continue");
  return text;
}

// Performs the change once it needs no confirmation or has received it. If a note would become too
// short, the edit is reverted and the method ends before Cleanup, leaving no undo entry and the
// selection untouched.
void SheetStaticMethods::ChangeTimeSignature_TheRealCallback(ScoreObject& scoreObject, SelectionsController& selections,
                                                             const std::vector<IndexRange>& ranges, int upperNumber,
                                                             int lowerNumber) {
  Score& score = *scoreObject.Score;
  score.ClearChanges();
  try {
    score.ChangeTimeSignature(ranges, upperNumber, lowerNumber);
  } catch (const NoteTooShortException& e) {
    RevertAfterNoteTooShort(scoreObject, e);
    return;
  }
  const MeasureIndexesPerStaff measures = score.CalculateLegacyChangedMeasureIndexes();
  int staff = -1;
  // Searches from the bottom staff up. The index is signed so that the loop can pass 0 and end,
  // with staff still at -1 when no staff was touched.
  for (int s = static_cast<int>(measures.size()) - 1; s >= 0; --s) {
    if (!measures[static_cast<size_t>(s)].empty()) {
      staff = s;
      break;
    }
  }
  // Without any touched measure there is no note to put the cursor on.
  std::optional<GlobalNoteIndex> cursor;
  std::optional<GlobalNoteIndex> pivot;
  if (staff >= 0) {
    const std::vector<int>& list = measures[static_cast<size_t>(staff)];
    const int lastMeasure = list.back();
    // Counted after the change, since the new signature may have altered the number of notes in
    // the measure. With touched measures 2, 3, 4 and six notes in measure 4, the cursor goes to
    // note 5 of measure 4 and the pivot to note 0 of measure 2.
    const int lastNote = (*score.AllStaves[static_cast<size_t>(staff)])[lastMeasure]->Count() - 1;
    cursor = GlobalNoteIndex(staff, lastMeasure, lastNote, -1);
    pivot = GlobalNoteIndex(staff, list.front(), 0, -1);
  }
  // Passes measure indexes instead of note indexes, so both the undo entry and the new selection
  // are made of whole measures.
  Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select, nullptr, cursor,
          &measures);
  if (cursor) {
    selections.ChangeCursorNoteIndex(cursor, pivot, std::nullopt, BehaviourOptions::None,
                                     SelectionRectOptions::ReportMeasures, CursorOptions::None);
  }
}

}  // namespace melodeck
