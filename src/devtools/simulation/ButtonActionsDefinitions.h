#pragma once

#include <map>
#include <vector>

#include "devtools/simulation/ActionDependencies.h"
#include "devtools/simulation/WeightedAction.h"
#include "devtools/simulation/WeightedActionSet.h"

namespace engine {
class Camera;
}

namespace melodeck {

namespace Functional {
class RandomSource;
}

// The table of the button generator: key and mouse presses with their releases, one-shot clicks
// and moves, and a click on a random free UI control. Every entry holds an action object of its
// own table; the choices keep each press and its release exclusive, and no random UI click is
// possible while mouse button 0 is held.
class ButtonActionsDefinitions {
 public:
  // `uiCamera` places the UI controls of the random button press on the screen.
  ButtonActionsDefinitions(Functional::RandomSource& random, engine::Camera* uiCamera);
  ButtonActionsDefinitions(const ButtonActionsDefinitions&) = delete;
  ButtonActionsDefinitions& operator=(const ButtonActionsDefinitions&) = delete;

  ActionAndWeightCompound mouseDown, deleteDown, leftAltDown, leftShiftDown, leftControlDown, aDown, zDown, yDown,
      cDown, vDown, leftArrowDown, rightArrowDown, upArrowDown, downArrowDown;
  ActionAndWeightCompound mouseUp, deleteUp, leftAltUp, leftShiftUp, leftControlUp, aUp, zUp, yUp, cUp, vUp,
      leftArrowUp, rightArrowUp, upArrowUp, downArrowUp;
  ActionAndWeightCompound mouseMove, rightMouseClick, escapeClick, returnClick, alpha0Click, alpha1Click, alpha2Click,
      alpha3Click, alpha4Click, alpha5Click, alpha6Click, alpha7Click, alpha8Click, alpha9Click, bClick, dClick,
      eClick, fClick, gClick, periodClick, spaceClick, pClick, sClick, lClick, keypadMinusClick, keypadPlusClick,
      menuClick, buttonPress;

  // The one-shot entries in table order, then the presses.
  WeightedActionSet<ActionAndWeightCompound> PossibleActions;
  std::map<ActionAndWeightCompound, melodeck::ActionDependencies> ActionDependencies;

  // The entries by group, in table order.
  [[nodiscard]] std::vector<ActionAndWeightCompound> PressEntries() const;
  [[nodiscard]] std::vector<ActionAndWeightCompound> ReleaseEntries() const;
  [[nodiscard]] std::vector<ActionAndWeightCompound> OneShotEntries() const;
};

}  // namespace melodeck
