/*
 * Moves the start or end of the playing range by dragging its marker. The drag works on a copy of
 * the marker, which snaps to the note under the pointer, while the pressed marker serves as
 * reference and tells which end is meant. On release the copy's note becomes the new boundary, and
 * playback restarts only if its current position would fall outside the new range. CleanUp
 * destroys the copy, so EndDrag has to run before it.
 */
#include "editor/states/PlayMarkerStates.h"

#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SoftHighlightController.h"
#include "engine/core/GameObject.h"
#include "framework/input/PointerInput.h"
#include "player/SheetPlayer.h"
#include "score/Score.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/PlayingMarker.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

using State = StateController::State;

State PlayMarkerStates::ProcessInput_PressingSheetPlayMarker(State) {
  const auto* marker = dynamic_cast<const PlayingMarker*>(sheetActions.originalPointerHit.ClickableSheetElement.get());
  if (marker == nullptr) return State::None;
  const PointerPhase phase = PointerInput::Phase();
  // Other phases start nothing, so a plain tap on a marker has no effect.
  if (phase != PointerPhase::Down && phase != PointerPhase::Pressed) return State::None;
  const engine::Vector3 pointer = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld();
  if ((pointer - sheetActions.originalPointerHit.WorldPosition).sqrMagnitude() < sheetActions.moveDistToDrag()) return State::None;
  return StartDrag(*marker);
}

State PlayMarkerStates::StartDrag(const PlayingMarker& marker) {
  // A copy that still exists is used again, so there is never a second one.
  if (!playingMarker_Drag) playingMarker_Drag = marker.CreateDragObject();
  PointerInput::SetCancelLongPress();
  sheetActions.softHighlightController->DeactivateSoftHighlight();
  sheetActions.figureLibraryActions->DeactivateFigureToInsert();
  sheetActions.dragOffset = marker.transform().position() - sheetActions.originalPointerHit.WorldPosition;
  sheetActions.DraggingPreviewSetEnabled(true);
  sheetActions.doProcessStateAgain = true;
  return State::DraggingPlayMarker;
}

State PlayMarkerStates::ProcessState_DraggingPlayMarker(State thisState) {
  const auto* marker = dynamic_cast<const PlayingMarker*>(sheetActions.originalPointerHit.ClickableSheetElement.get());
  if (marker == nullptr || !playingMarker_Drag) return CleanUp();
  PlayingMarker& copy = *playingMarker_Drag;
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  const engine::Vector3 dragged = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld() + sheetActions.dragOffset;
  auto& hit = sheetActions.pointerHitCalculator->CalculatePointerHit(thisState, dragged, sheetActions.tempPointerHit);
  MeasureObject* measure = hit.MeasureObj.get();
  // Off the sheet or over the interface the copy follows the pointer freely. Its NoteIndex is not
  // touched by this, so a release there uses the index it already had.
  if (measure == nullptr || hit.IsOverUI) {
    copy.transform().set_position(dragged);
  } else {
    const GlobalNoteIndex pressed = marker->NoteIndex;
    // A note on a hidden staff is not looked up; the hover calculation then gets no source note.
    NoteObject* source = scoreObject.Score->IsStaffVisible(pressed.StaffIndexInScore) ? &scoreObject.GetNote(pressed) : nullptr;
    auto& hover = sheetActions.tempHoverData;
    measure->CalculateHoverData_Note(hit.WorldPosition, scoreObject.SheetConfig, source, false, &hover);
    copy.SetPosition(GlobalNoteIndex(measure->StaffIndexInScore, measure->MeasureIndex, hover.NoteIndexInMeasure, -1), scoreObject);
  }
  sheetActions.DraggingPreviewSetPosition(copy.transform().position(), hit.WorldPosition);
  switch (PointerInput::Phase()) {
    case PointerPhase::Up:
      // Up is the one phase that applies the new boundary; with None the drag is dropped and the
      // range stays as it was.
      EndDrag(*marker);
      return CleanUp();
    case PointerPhase::None: return CleanUp();
    default: return State::None;
  }
}

void PlayMarkerStates::EndDrag(const PlayingMarker& marker) {
  SheetPlayer& player = *sheetActions.sheetPlayer;
  // Playback may have ended while the marker was held: there is no range left to change, and a
  // restart would play what the user no longer plays.
  if (player.IsStopped()) return;
  const GlobalNoteIndex n = playingMarker_Drag->NoteIndex;
  const NoteIndex at = n.NoteIndexStruct();
  const GlobalNoteIndex start = player.StartNoteIndex();
  const GlobalNoteIndex end = player.EndNoteIndex();
  // The playing position is taken on the staff where the marker was dropped, so both indexes count
  // notes of the same staff.
  const NoteIndex current = player.GetCurrentNoteIndex(n.StaffIndexInScore);
  if (marker.IsStart) {
    // A start dropped behind the end is ignored and the old range stays.
    if (end.NoteIndexStruct().ComesBefore(at)) return;
    // With playback in measure 3, a start dropped on measure 5 leaves the position outside the
    // range, so playing begins again there. Dropped on measure 2, it just moves the boundary.
    if (current.ComesBefore(at)) {
      RestartPlayOnMarkerDrag(n, end);
    } else {
      player.ChangePlayingStartIndex(n);
    }
    return;
  }
  if (at.ComesBefore(start.NoteIndexStruct())) return;
  // The mirror case: an end dropped before the current position restarts from the old start, a
  // later one only moves the end.
  if (at.ComesBefore(current)) {
    RestartPlayOnMarkerDrag(start, n);
  } else {
    player.ChangePlayingEndIndex(n);
  }
}

void PlayMarkerStates::RestartPlayOnMarkerDrag(const GlobalNoteIndex& startNote, const GlobalNoteIndex& endNote) {
  SheetPlayer& player = *sheetActions.sheetPlayer;
  // Has to be read before Stop(), after which a paused player can no longer be told from a stopped
  // one.
  const bool paused = !player.IsPlaying() && !player.IsStopped();
  const Score& score = *sheetActions.scoreObject->Score;
  const Staff& startStaff = *score.AllStaves.at(static_cast<size_t>(startNote.StaffIndexInScore));
  const Staff& endStaff = *score.AllStaves.at(static_cast<size_t>(endNote.StaffIndexInScore));
  const Measure& startMeasure = *startStaff.Measures.at(static_cast<size_t>(startNote.MeasureIndex));
  const Measure& endMeasure = *endStaff.Measures.at(static_cast<size_t>(endNote.MeasureIndex));
  const float startTime = startMeasure.CalculateTimeOfNoteAt(startNote.NoteIndexInMeasure);
  // The end is the moment the last note stops sounding: a note at 0.5 with length 0.25 gives 0.75.
  // Its start time alone would cut it off.
  const float endTime = endMeasure.CalculateTimeOfNoteAt(endNote.NoteIndexInMeasure) +
                        endMeasure.Notes.at(static_cast<size_t>(endNote.NoteIndexInMeasure))->Length.Value;
  player.Stop();
  player.Play(startNote.MeasureIndex, startTime, endNote.MeasureIndex, endTime);
  // Play() sets the new range running, so a player that was paused is paused again at once.
  if (paused) player.Pause();
}

State PlayMarkerStates::CleanUp() {
  // The game object is reached through the copy, so it is destroyed before the pointer is reset.
  // Without a copy this step is skipped.
  if (playingMarker_Drag) engine::Object::Destroy(&playingMarker_Drag->gameObject());
  playingMarker_Drag.reset();
  sheetActions.DraggingPreviewSetEnabled(false);
  return sheetActions.GetCurrentSelectionMode();
}

}  // namespace melodeck
