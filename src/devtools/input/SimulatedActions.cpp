/*
 * Writes simulated mouse and key changes into a frame in two phases. Execute sets the state of the
 * moment, Down or Up, and PostExecute sets what follows from it: Pressed after a press, no entry
 * after a release. Execute must therefore come first, or the passing state would overwrite the
 * lasting one.
 */
#include "devtools/input/SimulatedActions.h"

#include "devtools/input/FrameInputData.h"
#include "engine/platform/Screen.h"
#include "functional/RandomSource.h"

namespace melodeck {

namespace {

engine::KeyCode MouseKey(int32_t button) {
  return static_cast<engine::KeyCode>(static_cast<int32_t>(engine::KeyCode::Mouse0) + button);
}

// The map, made when the frame has none.
template <class Map>
Map& Present(std::optional<Map>& map) {
  if (!map) map.emplace();
  return *map;
}

// Both maps change together because the reproducer answers GetKey from Keys and GetMouseButton
// from MouseButtons; with only one set, the two would disagree about the same button.
void SetMouse(FrameInputData& data, int32_t button, PressedState state) {
  Present(data.Keys)[MouseKey(button)] = state;
  Present(data.MouseButtons)[button] = state;
}

// An erased entry reads as None in the reproducer, the same as a button never touched.
void RemoveMouse(FrameInputData& data, int32_t button) {
  Present(data.Keys).erase(MouseKey(button));
  Present(data.MouseButtons).erase(button);
}

}  // namespace

void MouseMoveAction::Execute(FrameInputData& data) const {
  if (Position) {
    data.mousePosition = {Position->x, Position->y, 0};
    return;
  }
  Functional::RandomSource& random = random_ != nullptr ? *random_ : Functional::RandomSource::Shared();
  // x is drawn before y, so swapping the two lines would change the point that a given random
  // sequence leads to.
  const float x = random.Value() * static_cast<float>(engine::Screen::width());
  const float y = random.Value() * static_cast<float>(engine::Screen::height());
  data.mousePosition = {x, y, 0};
}

void MouseDownAction::Execute(FrameInputData& data) const { SetMouse(data, button, PressedState::Down); }
void MouseDownAction::PostExecute(FrameInputData& data) const { SetMouse(data, button, PressedState::Pressed); }
void MouseUpAction::Execute(FrameInputData& data) const { SetMouse(data, button, PressedState::Up); }
void MouseUpAction::PostExecute(FrameInputData& data) const { RemoveMouse(data, button); }

void KeyDownAction::Execute(FrameInputData& data) const {
  // Present is called inside the loop, so an empty key list does not create the map.
  for (engine::KeyCode key : keyCodes) Present(data.Keys)[key] = PressedState::Down;
}
void KeyDownAction::PostExecute(FrameInputData& data) const {
  for (engine::KeyCode key : keyCodes) Present(data.Keys)[key] = PressedState::Pressed;
}
void KeyUpAction::Execute(FrameInputData& data) const {
  for (engine::KeyCode key : keyCodes) Present(data.Keys)[key] = PressedState::Up;
}
void KeyUpAction::PostExecute(FrameInputData& data) const {
  // Erasing a key that is absent does nothing, so a key listed twice does no harm.
  for (engine::KeyCode key : keyCodes) Present(data.Keys).erase(key);
}

}  // namespace melodeck
