/*
 * Writes a figure released from the library into the score. Notes and rests replace what stands at
 * the drop time or join a chord, while decorators alter or connect the note under them. Both entry
 * points read the pointer hit and the hover record in sheetActions, so these must be up to date
 * before the call. Direct score writes clear the change record, change the score and pass the
 * touched note indexes to SheetStaticMethods, which also reverts a write that fails with
 * NoteTooShortException. Ties and slurs write nothing here and hand over to the connection state.
 */
#include <vector>

#include "editing/NotificationSystem.h"
#include "editing/PersistentNotificationIDs.h"
#include "editing/SheetStaticMethods.h"
#include "editor/FigureLibraryActions.h"
#include "editor/SheetActions.h"
#include "editor/states/MenuFigureStates.h"
#include "engine/core/GameObject.h"
#include "framework/Language.h"
#include "framework/input/PointerInput.h"
#include "player/SheetPlayer.h"
#include "score/Score.h"
#include "score/changes/NoteTooShortException.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = StateController::State;

namespace {

bool UseRhythmicSheet() { return ScoreSettings::Active && ScoreSettings::Active->UseRhythmicSheet(); }

}  // namespace

void MenuFigureStates::InsertDraggedNotes(DraggableMenuNoteGroup& group) {
  MeasureObject* measure = sheetActions.tempPointerHit.MeasureObj.get();
  if (measure == nullptr) return;
  // Held by value, so place, time and pitch stay the same for the whole write even if the shared
  // hover record changes meanwhile.
  const auto hover = sheetActions.tempHoverData;
  const NoteObject* target = (*measure)[hover.NoteIndexInMeasure];
  if (target == nullptr || !target->Note) return;
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  SelectionsController& selections = *sheetActions.selections;
  Score& score = *scoreObject.Score;
  const int staff = measure->StaffIndexInScore;
  const GlobalNoteIndex place(staff, measure->MeasureIndex, hover.NoteIndexInMeasure, -1);

  std::vector<NotePtr> notes;
  const KeySignature& key = measure->Measure->KeySignature;
  for (const auto& noteObject : group.NoteObjects) {
    if (!noteObject || !noteObject->Note) continue;
    // Pitch is written to the notes below, so they are copies and the figure's own notes keep
    // theirs.
    NotePtr note = Note::Copy(*noteObject->Note);
    if (!note->IsRest && hover.Pitch) {
      note->Pitch = *hover.Pitch;
      // A step in the key signature takes the key's accidental: with Fifths at 2 it gets Alter 1,
      // with Fifths at -3 it gets -1. Steps outside the key keep the Alter that came with the
      // hover pitch.
      if (key.AffectsStep(note->Pitch->Step)) note->Pitch->Alter = key.Fifths <= 0 ? -1 : 1;
    }
    notes.push_back(note);
  }
  if (notes.empty()) return;

  const Note& targetNote = *target->Note;
  // A chord is formed when a single pitched note lands on a pitched note of the same length type.
  // A rest on either side, a group, the snapping space or the rhythmic sheet leads to replacement
  // instead.
  const bool intoChord = !UseRhythmicSheet() && !hover.IsOverSnappingSpace && notes.size() == 1 && !targetNote.IsRest &&
                         !notes.front()->IsRest && targetNote.Length.Type == notes.front()->Length.Type;
  if (!intoChord) {
    // Clearing first keeps earlier changes out of the indexes that are collected after the
    // replacement.
    score.ClearChanges();
    try {
      score.ReplaceAtTimeWithOverflow(staff, measure->MeasureIndex, hover.TimeToInsertNote, notes,
                                      std::vector<float>(notes.size(), 0.0f));
    } catch (const NoteTooShortException& e) {
      // Returning here skips the redraw, the cursor move and the sound, none of which fits a
      // reverted write.
      SheetStaticMethods::RevertAfterNoteTooShort(scoreObject, e);
      return;
    }
    const auto written = score.CalculateLegacyChangedNoteIndexes();
    SheetStaticMethods::FinishReplaceAt(scoreObject, selections, written, true);
    // One list per staff. The cursor goes to the first index written on the target staff, not to
    // the hovered one, because the replacement is placed by time. With an empty list the cursor
    // stays where it is.
    const auto& own = written.at(static_cast<size_t>(staff));
    if (!own.empty()) {
      const GlobalNoteIndex first(staff, own.front());
      selections.ChangeCursorNoteIndex(first, first, std::nullopt, BehaviourOptions::None,
                                       SelectionRectOptions::ReportNotes | SelectionRectOptions::Force, CursorOptions::None);
    }
    if (sheetActions.sheetPlayer) sheetActions.sheetPlayer->PlayNote(*notes.front(), staff);
    return;
  }

  NotePtr added = Note::Copy(*notes.front());
  // The types match at this point but the values can still differ. The added note then takes the
  // target's length, so the chord has one length throughout.
  if (added->Length.Value != targetNote.Length.Value) added->Length = targetNote.Length;
  // The chord is built from a copy: the score's own note changes only through the replacement.
  NotePtr chord = targetNote.IsChord() ? Note::Copy(targetNote) : Note::CreateChordedNote(Note::Copy(targetNote));
  chord->AddToChord(added);
  // The index in place has -1 as its chord part, so the whole entry is replaced and not one member
  // of it.
  SheetStaticMethods::SingleReplaceAt(scoreObject, selections, place, {chord}, true);
  selections.ChangeCursorNoteIndex(place, place, std::nullopt, BehaviourOptions::None,
                                   SelectionRectOptions::ReportNotes | SelectionRectOptions::Force, CursorOptions::None);
  if (sheetActions.sheetPlayer) sheetActions.sheetPlayer->PlayNote(*chord, staff);
}

// Accidentals and dots are finished within this call and return None; a tie or slur returns the
// state in which its other end is chosen. Rests refuse ties, slurs and accidentals but accept a
// dot.
State MenuFigureStates::InsertDraggedDecoratorOrStartConnection(const DraggableMenuDecorator& decorator) {
  MeasureObject* measure = sheetActions.tempPointerHit.MeasureObj.get();
  if (measure == nullptr) return State::None;
  NoteObject* target = (*measure)[sheetActions.tempHoverData.NoteIndexInMeasure];
  if (target == nullptr || !target->Note) return State::None;
  switch (decorator.Type()) {
    case DecoratorType::Tie:
    case DecoratorType::Slur:
      if (target->IsRest()) return State::None;
      return StartConnection(*target);
    case DecoratorType::Sharp:
    case DecoratorType::Flat:
    case DecoratorType::Natural:
      if (!target->IsRest()) ApplyAccidental(decorator, *target);
      return State::None;
    case DecoratorType::Dot:
      // An already dotted note is left alone, otherwise repeated drops would lengthen it by half
      // again and again.
      if (!target->Note->Length.IsDotted) ApplyDot(*target);
      return State::None;
  }
  return State::None;
}

State MenuFigureStates::StartConnection(NoteObject& target) {
  const bool mouse = PointerInput::InputMode() == InputMode::Mouse;
  std::string notice = Language::Get("msg-applying-tie-slur");
  if (mouse) notice += " " + Language::Get("msg-press-escape-to-cancel");
  NotificationSystem::NotifyPersistently(notice, PersistentNotificationIDs::InsertTieMode);
  sheetActions.DraggingPreviewSetEnabled(false);
  NoteObject* start = &target;
  const int indexInChord = sheetActions.tempHoverData.IndexInChord;
  // A hovered chord member becomes the start of the connection. An index of -1 or one past the
  // members leaves the chord itself as the start.
  if (target.IsChord() && indexInChord >= 0 && static_cast<size_t>(indexInChord) < target.ChordNoteObjects.size()) {
    start = target.ChordNoteObjects[static_cast<size_t>(indexInChord)].get();
  }
  NoteObject* marked = start;
  // On the rhythmic sheet the highlight goes to the last chord member, while the stored start
  // index still comes from start.
  if (UseRhythmicSheet() && target.IsChord() && !target.ChordNoteObjects.empty()) marked = target.ChordNoteObjects.back().get();
  if (marked != nullptr) sheetActions.selections->SelectNoteWithGeneralHighlightWhenAddingConnection(*marked);
  sheetActions.noteIndexOfConnectionStartWhenAddingConnection = start->NoteIndex;
  sheetActions.lastHoveredNoteIndexWhenAddingConnection = start->NoteIndex;
  if (!mouse) {
    FigureLibraryActions& figures = *sheetActions.figureLibraryActions;
    // The dragged figure takes precedence over the Insert tool's ghost. It is hidden, not
    // destroyed, so its owner still holds it.
    DraggableMenuFigure* copy = figures.FigureToDrag() != nullptr ? figures.FigureToDrag() : figures.FigureToInsert();
    if (copy != nullptr) copy->gameObject().SetActive(false);
  }
  return State::DraggingConnection;
}

void MenuFigureStates::ApplyAccidental(const DraggableMenuDecorator& decorator, const NoteObject& target) {
  if (!decorator.Alter()) return;
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  Score& score = *scoreObject.Score;
  const MeasureObject& measure = *sheetActions.tempPointerHit.MeasureObj;
  const auto& hover = sheetActions.tempHoverData;
  const int staff = measure.StaffIndexInScore;
  // A chord passes the hovered member, so one note of it is altered; a single note passes -1.
  const int indexInChord = target.IsChord() ? hover.IndexInChord : -1;
  score.ClearChanges();
  try {
    std::vector<NoteIndex> changed = score.AllStaves[static_cast<size_t>(staff)]->AddAccidentalToNote(
        NoteIndex(measure.MeasureIndex, hover.NoteIndexInMeasure, indexInChord), *decorator.Alter());
    // An empty result means that nothing was altered, so there is no change to finish.
    if (changed.empty()) return;
    // The staff reports its own changes only, but the finishing step takes a list for every staff;
    // the others stay empty.
    std::vector<std::vector<NoteIndex>> written(score.AllStaves.size());
    written[static_cast<size_t>(staff)] = std::move(changed);
    SheetStaticMethods::FinishReplaceAt(scoreObject, *sheetActions.selections, written, true);
  } catch (const NoteTooShortException& e) {
    SheetStaticMethods::RevertAfterNoteTooShort(scoreObject, e);
  }
}

void MenuFigureStates::ApplyDot(const NoteObject& target) {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  SelectionsController& selections = *sheetActions.selections;
  Score& score = *scoreObject.Score;
  const MeasureObject& measure = *sheetActions.tempPointerHit.MeasureObj;
  const int noteIndex = sheetActions.tempHoverData.NoteIndexInMeasure;
  const int staff = measure.StaffIndexInScore;
  const GlobalNoteIndex place(staff, measure.MeasureIndex, noteIndex, -1);
  score.ClearChanges();
  NotePtr dotted = Note::Copy(*target.Note);
  try {
    // A dot adds half the length: 0.25 becomes 0.375. The longer note can reach into what follows,
    // hence the replacement with overflow. Both steps sit in the try, so a failure in either is
    // reverted the same way.
    dotted->SetLength(target.Note->Length.Value * 1.5f);
    const float time = measure.Measure->CalculateTimeOfNoteAt(noteIndex);
    score.ReplaceAtTimeWithOverflow(staff, measure.MeasureIndex, time, {dotted}, {0.0f});
  } catch (const NoteTooShortException& e) {
    SheetStaticMethods::RevertAfterNoteTooShort(scoreObject, e);
    return;
  }
  SheetStaticMethods::FinishReplaceAt(scoreObject, selections, score.CalculateLegacyChangedNoteIndexes(), true);
  selections.ChangeCursorNoteIndex(place, place, std::nullopt, BehaviourOptions::None, SelectionRectOptions::ReportNotes,
                                   CursorOptions::None);
  if (sheetActions.sheetPlayer) sheetActions.sheetPlayer->PlayNote(*dotted, staff);
}

}  // namespace melodeck
