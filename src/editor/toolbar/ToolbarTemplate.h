#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace melodeck {

class FigureLibraryActions;
class ScoreObject;
class SelectionsController;
class SheetActions;
class SheetPlayer;
class ToolbarsMenuController;

// The editor's toolbar, built in code along the bottom of the editor's canvas: the figure library
// or the command strip above a row of controls, with the panels that slide up out of it.
class ToolbarTemplate {
 public:
  struct Wiring {
    ScoreObject* scoreObject = nullptr;
    SheetActions* sheetActions = nullptr;
    FigureLibraryActions* figureLibraryActions = nullptr;
    SelectionsController* selections = nullptr;
    SheetPlayer* sheetPlayer = nullptr;
    engine::GameObject* zoomBar = nullptr;
    // The share of the screen's height the toolbar takes.
    float heightFraction = 0.22f;
  };

  static ToolbarsMenuController* Build(engine::RectTransform& canvas, const Wiring& wiring);
};

}  // namespace melodeck
