/*
 * Fills the table of weighted input entries and the rules that change it. The constructor first
 * creates every entry, then puts copies into PossibleActions and uses them as keys in
 * ActionDependencies; an entry changed after that would no longer match its copies. At the start
 * only one-shot entries and presses are possible. Choosing a press swaps it for its release and
 * choosing the release swaps them back.
 */
#include "devtools/simulation/ButtonActionsDefinitions.h"

#include <memory>

#include "devtools/input/RandomButtonPressAction.h"
#include "devtools/input/SimulatedCompoundActions.h"

namespace melodeck {

namespace {

using engine::KeyCode;
using Keys = std::vector<KeyCode>;

// The action is held by a shared pointer, so the copies of an entry in the set and in the
// dependencies all refer to one action object.
template <class Action, class... Args>
ActionAndWeightCompound Entry(float weight, Args&&... args) {
  return {weight, std::make_shared<const Action>(std::forward<Args>(args)...)};
}

// Waits 0 frames, so the release is the action right after the press.
ActionAndWeightCompound KeyClick(float weight, KeyCode key) { return Entry<KeyClickAction>(weight, 0, Keys{key}); }

}  // namespace

ButtonActionsDefinitions::ButtonActionsDefinitions(Functional::RandomSource& random, engine::Camera* uiCamera) {
  // The references point at the member entries, so the loop below can fill them even though the
  // table itself is const.
  struct Pair {
    ActionAndWeightCompound& down;
    ActionAndWeightCompound& up;
    Keys keys;
    float downWeight;
    float upWeight;
  };
  mouseDown = Entry<MouseDownCompoundAction>(5, 0);
  mouseUp = Entry<MouseUpCompoundAction>(5, 0);
  // Each row gives the two entries, their keys and the two weights. The letters and arrows have 1
  // for the press and 5 for the release, so a held key is five times as likely to be let go as it
  // was to be pressed, against equal competition. Rows with two keys press both together.
  const Pair keyPairs[] = {
      {deleteDown, deleteUp, {KeyCode::Delete}, 1, 1},
      {leftAltDown, leftAltUp, {KeyCode::LeftAlt}, 0.2f, 0.2f},
      {leftShiftDown, leftShiftUp, {KeyCode::LeftShift, KeyCode::Backslash}, 1, 1},
      {leftControlDown, leftControlUp, {KeyCode::LeftControl, KeyCode::CapsLock}, 1, 1},
      {aDown, aUp, {KeyCode::A}, 1, 5},
      {zDown, zUp, {KeyCode::Z}, 1, 5},
      {yDown, yUp, {KeyCode::Y}, 1, 5},
      {cDown, cUp, {KeyCode::C}, 1, 5},
      {vDown, vUp, {KeyCode::V}, 1, 5},
      {leftArrowDown, leftArrowUp, {KeyCode::LeftArrow}, 1, 5},
      {rightArrowDown, rightArrowUp, {KeyCode::RightArrow}, 1, 5},
      {upArrowDown, upArrowUp, {KeyCode::UpArrow}, 1, 5},
      {downArrowDown, downArrowUp, {KeyCode::DownArrow}, 1, 5},
  };
  // Both entries get the same key list, so a release lets go of exactly what its press held.
  for (const Pair& pair : keyPairs) {
    pair.down = Entry<KeyDownCompoundAction>(pair.downWeight, pair.keys);
    pair.up = Entry<KeyUpCompoundAction>(pair.upWeight, pair.keys);
  }

  // No position is given, so every move goes to a random point drawn from this source.
  mouseMove = Entry<MouseMoveCompoundAction>(5, std::nullopt, &random);
  // The arguments are weight 3, button 1 and 0 idle frames.
  rightMouseClick = Entry<MouseClickAction>(3, 1, 0);
  escapeClick = KeyClick(0.2f, KeyCode::Escape);
  returnClick = KeyClick(0.2f, KeyCode::Return);
  ActionAndWeightCompound* const alphas[] = {&alpha0Click, &alpha1Click, &alpha2Click, &alpha3Click, &alpha4Click,
                                             &alpha5Click, &alpha6Click, &alpha7Click, &alpha8Click, &alpha9Click};
  // Relies on the key codes of the ten digits being consecutive: digit 3 gives Alpha0 + 3.
  for (int digit = 0; digit < 10; ++digit) {
    *alphas[digit] = KeyClick(0.1f, static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit));
  }
  bClick = KeyClick(1, KeyCode::B);
  dClick = KeyClick(1, KeyCode::D);
  eClick = KeyClick(1, KeyCode::E);
  fClick = KeyClick(1, KeyCode::F);
  gClick = KeyClick(1, KeyCode::G);
  periodClick = KeyClick(2, KeyCode::Period);
  spaceClick = KeyClick(0.5f, KeyCode::Space);
  pClick = KeyClick(0.2f, KeyCode::P);
  sClick = KeyClick(0.2f, KeyCode::S);
  lClick = KeyClick(0.1f, KeyCode::L);
  keypadMinusClick = KeyClick(0.1f, KeyCode::KeypadMinus);
  keypadPlusClick = KeyClick(0.1f, KeyCode::KeypadPlus);
  menuClick = KeyClick(0.2f, KeyCode::Menu);
  buttonPress = Entry<RandomButtonPressAction>(10, uiCamera, &random);

  // The lists copy the members, so everything above must be assigned before this point.
  for (const ActionAndWeightCompound& entry : OneShotEntries()) PossibleActions.Add(entry);
  const std::vector<ActionAndWeightCompound> presses = PressEntries();
  const std::vector<ActionAndWeightCompound> releases = ReleaseEntries();
  // Releases are left out because nothing is held yet; they come in through the dependencies.
  for (const ActionAndWeightCompound& entry : presses) PossibleActions.Add(entry);
  // Pairs the lists by index, with the entries to add first and those to remove second. For i = 1,
  // choosing deleteDown adds deleteUp and removes deleteDown, and choosing deleteUp does the
  // reverse.
  for (size_t i = 0; i < presses.size(); ++i) {
    ActionDependencies[presses[i]] = {{releases[i]}, {presses[i]}};
    ActionDependencies[releases[i]] = {{presses[i]}, {releases[i]}};
  }
  // Replaces the plain mouse rules the loop set at index 0. While the button is held, buttonPress
  // is gone too, so no random UI click can start in the middle of a press; the release brings both
  // back.
  ActionDependencies[mouseDown] = {{mouseUp}, {mouseDown, buttonPress}};
  ActionDependencies[mouseUp] = {{mouseDown, buttonPress}, {mouseUp}};
}

// Must list its entries in the same order and number as ReleaseEntries, since the constructor
// matches them by position. A shorter release list would be read past its end.
std::vector<ActionAndWeightCompound> ButtonActionsDefinitions::PressEntries() const {
  return {mouseDown, deleteDown, leftAltDown, leftShiftDown, leftControlDown, aDown, zDown,
          yDown, cDown, vDown, leftArrowDown, rightArrowDown, upArrowDown, downArrowDown};
}

std::vector<ActionAndWeightCompound> ButtonActionsDefinitions::ReleaseEntries() const {
  return {mouseUp, deleteUp, leftAltUp, leftShiftUp, leftControlUp, aUp, zUp,
          yUp, cUp, vUp, leftArrowUp, rightArrowUp, upArrowUp, downArrowUp};
}

// These entries finish what they start and need no partner. buttonPress begins here as well,
// though the mouse rules take it out and put it back.
std::vector<ActionAndWeightCompound> ButtonActionsDefinitions::OneShotEntries() const {
  return {mouseMove,   rightMouseClick, escapeClick, returnClick, alpha0Click, alpha1Click,      alpha2Click,
          alpha3Click, alpha4Click,     alpha5Click, alpha6Click, alpha7Click, alpha8Click,      alpha9Click,
          bClick,      dClick,          eClick,      fClick,      gClick,      periodClick,      spaceClick,
          pClick,      sClick,          lClick,      keypadMinusClick,         keypadPlusClick,  menuClick,
          buttonPress};
}

}  // namespace melodeck
