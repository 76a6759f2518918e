/*
 * Sets up a drawn score with a selections controller attached, so that tests can act on the
 * controller and read back highlights and cursor events. The constructor's order matters: the
 * score is drawn before the controller is given the sheet, one engine step then runs, and
 * listening starts last, so events raised during setup are not recorded.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/EventListener.h"
#include "framework/Events.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/StaffObject.h"
#include "sheet/selections/CursorPositionChangedEvent.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/SheetTestScene.h"

namespace selection_test {

// A drawn score with a started selections controller over it; records the cursor events.
struct ControllerScene {
  sheet_test::SheetTestScene scene;
  melodeck::ScorePtr score;
  melodeck::SelectionsController* controller = nullptr;
  std::vector<melodeck::CursorPositionChangedEvent> events;
  // The lambda keeps this pointer, so a scene has to stay at the address where it was constructed.
  melodeck::EventListener<melodeck::CursorPositionChangedEvent> listener =
      melodeck::EventListener<melodeck::CursorPositionChangedEvent>::Make(
          [this](const melodeck::CursorPositionChangedEvent& e) { events.push_back(e); });

  explicit ControllerScene(melodeck::ScorePtr drawnScore, float width = -1, bool software = false)
      : scene(software), score(std::move(drawnScore)) {
    scene.Plain();
    scene.Draw(score, width);
    controller = engine::GameObject::Create("Selections")->AddComponent<melodeck::SelectionsController>();
    controller->scoreObject = scene.sheet;
    controller->Selections = std::make_unique<melodeck::ScoreSelections>(*score);
    scene.fixture.Step();
    melodeck::Events::AddListener(listener);
  }
  // Runs before the members are destroyed, so no later event is pushed into a vector that is gone.
  ~ControllerScene() { melodeck::Events::RemoveListener(listener); }

  melodeck::NoteObject& Note(int s, int m, int n, int k = -1) const {
    return scene.sheet->GetNote(s, melodeck::NoteIndex(m, n, k));
  }
  melodeck::MeasureObject& Measure(int s, int m) const { return scene.sheet->GetMeasure(s, m); }
  [[nodiscard]] bool HighlightOn(int s, int m) const { return Measure(s, m).Highlight->enabled(); }
  // Bars that are shown.
  [[nodiscard]] int ShownBars() const {
    int shown = 0;
    // Empty entries count as hidden, and so does a bar under an inactive parent.
    for (const auto& bar : controller->NoteHighlights()) shown += bar && bar->gameObject().activeInHierarchy() ? 1 : 0;
    return shown;
  }
};

}  // namespace selection_test
