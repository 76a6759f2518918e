/*
 * Hides the marks over a sheet for the life of one object, then shows them again. The constructor
 * gathers them from the sheet, the selection, the player and the notices, and passes each
 * component through Hide, which notes its enabled state before switching it off. Restore replays
 * those notes, and the destructor calls it for an owner that did not.
 */
#include "io/PrintState.h"

#include <exception>
#include <string>

#include "editing/NotificationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "sheet/PlayingMarker.h"
#include "player/SheetPlayerVisuals.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/SoftHighlightObject.h"
#include "sheet/StaffObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

PrintState::PrintState(ScoreObject& score, const Marks& marks) : selections_(marks.selections) {
  if (score.IsDrawn()) {
    for (const auto& staff : score.StaffObjects()) {
      if (!staff) continue;
      for (const auto& measure : staff->MeasureObjects) {
        if (measure && measure->Highlight != nullptr) Hide(*measure->Highlight, true);
      }
    }
  }
  // The hover outline hangs on the element under the pointer.
  for (SoftHighlightObject* outline : score.gameObject().GetComponentsInChildren<SoftHighlightObject>(true)) {
    HideRenderersOf(outline->gameObject(), true);
  }
  if (marks.selections) {
    for (engine::GameObject* mark : marks.selections->ShownMarks()) HideRenderersOf(*mark, false);
  }
  if (marks.playerVisuals) {
    SheetPlayerVisuals& visuals = *marks.playerVisuals;
    if (engine::Transform* stick = visuals.PlayingStick()) HideRenderersOf(stick->gameObject(), false);
    for (PlayingMarker* marker : {visuals.PlayingMarkerStart(), visuals.PlayingMarkerEnd()}) {
      if (marker != nullptr) HideRenderersOf(marker->gameObject(), false);
    }
  }
  if (marks.notifications) {
    NotificationSystem& notices = *marks.notifications;
    for (engine::Graphic* graphic : notices.NotificationsParent().gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
      Hide(*graphic, false);
    }
    if (notices.borderOverlay) Hide(*notices.borderOverlay, false);
  }
}

PrintState::~PrintState() {
  try {
    // An exception leaving a destructor would end the program, so a failure here is logged
    // instead.
    Restore(Layout::Kept);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The editor's marks could not be shown again after the capture: ") + e.what());
  }
}

// A component that is already off is recorded too, so one found disabled stays disabled after
// Restore.
void PrintState::Hide(engine::Component& component, bool onSheet) {
  hidden_.push_back({engine::Ref<engine::Component>(&component), component.enabled(), onSheet});
  if (component.enabled()) component.set_enabled(false);
}

void PrintState::HideRenderersOf(engine::GameObject& object, bool onSheet) {
  for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) Hide(*renderer, onSheet);
}

void PrintState::Restore(Layout layout) {
  // Only the first call counts: after an explicit Restore(Layout::Redrawn), the destructor's
  // Layout::Kept changes nothing.
  if (restored_) return;
  restored_ = true;
  // Backwards, so that a component hidden twice ends as it was first found.
  for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it) {
    // A component hidden twice has the entries true, then false; going backwards applies false
    // first and true last, so it ends enabled.
    if (!it->component || (it->onSheet && layout == Layout::Redrawn)) continue;
    if (it->component->enabled() != it->enabled) it->component->set_enabled(it->enabled);
  }
  hidden_.clear();
  // The sheet's own entries were skipped above after a redraw, so the selection draws its
  // highlights anew.
  if (layout == Layout::Redrawn && selections_ && selections_->Selections) selections_->ReselectNotesAndMeasures();
}

}  // namespace melodeck
