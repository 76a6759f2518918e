/*
 * Answers input queries by looking them up in the frame under a cursor. The cursor starts at -1,
 * so MoveNext has to succeed once before the first query. Key, button and axis lookups go through
 * Current, which checks the range, and then through StateIn or AxisIn, which give a neutral answer
 * where the frame has no entry. The cpp keeps no copies of frame values, so an edit to the shared
 * list shows in the next lookup.
 */
#include "devtools/input/InputFrameReproducer.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"

namespace melodeck {

namespace {

// A missing map and a missing entry both read as None, so a frame needs to list only what is not
// idle.
template <class Map, class Key>
PressedState StateIn(const std::optional<Map>& map, const Key& key) {
  if (!map) return PressedState::None;
  auto it = map->find(key);
  return it == map->end() ? PressedState::None : it->second;
}

// Down counts as held too: in the frame of the press GetKey and GetKeyDown are both true, in the
// Up frame only GetKeyUp is.
bool Held(PressedState s) { return s == PressedState::Down || s == PressedState::Pressed; }

float AxisIn(const std::optional<FrameInputData::AxisMap>& map, std::string_view name) {
  if (!map) return 0;
  auto it = map->find(name);
  return it == map->end() ? 0.0f : it->second;
}

}  // namespace

InputFrameReproducer::InputFrameReproducer() : inputFrames_(std::make_shared<InputFrames>()) {}

InputFrameReproducer::InputFrameReproducer(InputFramesPtr frames) : inputFrames_(std::move(frames)) {
  // A null list becomes an empty one, so the other methods can dereference inputFrames_ without a
  // check.
  if (!inputFrames_) inputFrames_ = std::make_shared<InputFrames>();
}

FrameInputData& InputFrameReproducer::Current() const {
  if (index_ < 0 || static_cast<size_t>(index_) >= inputFrames_->size()) {
    throw std::out_of_range("Index " + std::to_string(index_) + " is not a frame of the " + std::to_string(inputFrames_->size()) +
                            " reproduced frames");
  }
  return (*inputFrames_)[static_cast<size_t>(index_)];
}

bool InputFrameReproducer::MoveNext() {
  // Stops at the largest int32_t, since one more would be signed overflow. Below that the index
  // counts on past the end: with 2 frames, calls from -1 reach 0 and 1 (true), then 2 and 3
  // (false).
  if (index_ < std::numeric_limits<int32_t>::max()) ++index_;
  return static_cast<size_t>(index_) < inputFrames_->size();
}

bool InputFrameReproducer::HasMore() const { return index_ < 0 || static_cast<size_t>(index_) < inputFrames_->size(); }

int InputFrameReproducer::touchCount() const {
  const auto& touches = Current().Touches;
  return touches ? static_cast<int>(touches->size()) : 0;
}

float InputFrameReproducer::GetAxis(std::string_view axisName) const { return AxisIn(Current().Axis, axisName); }
float InputFrameReproducer::GetAxisRaw(std::string_view axisName) const { return AxisIn(Current().AxisRaw, axisName); }

bool InputFrameReproducer::GetButton(std::string_view name) const { return Held(StateIn(Current().Buttons, name)); }
bool InputFrameReproducer::GetButtonDown(std::string_view name) const {
  return StateIn(Current().Buttons, name) == PressedState::Down;
}
bool InputFrameReproducer::GetButtonUp(std::string_view name) const { return StateIn(Current().Buttons, name) == PressedState::Up; }

bool InputFrameReproducer::GetKey(engine::KeyCode key) const { return Held(StateIn(Current().Keys, key)); }
bool InputFrameReproducer::GetKeyDown(engine::KeyCode key) const { return StateIn(Current().Keys, key) == PressedState::Down; }
bool InputFrameReproducer::GetKeyUp(engine::KeyCode key) const { return StateIn(Current().Keys, key) == PressedState::Up; }

bool InputFrameReproducer::GetMouseButton(int button) const { return Held(StateIn(Current().MouseButtons, button)); }
bool InputFrameReproducer::GetMouseButtonDown(int button) const {
  return StateIn(Current().MouseButtons, button) == PressedState::Down;
}
bool InputFrameReproducer::GetMouseButtonUp(int button) const {
  return StateIn(Current().MouseButtons, button) == PressedState::Up;
}

engine::Touch InputFrameReproducer::GetTouch(int index) const {
  const auto& touches = Current().Touches;
  // touchCount gives 0 for such a frame as it does for an empty list, so a loop bounded by
  // touchCount reaches neither throw.
  if (!touches) throw engine::MissingReferenceException("The reproduced frame has no touches");
  if (index < 0 || static_cast<size_t>(index) >= touches->size()) {
    throw std::out_of_range("Touch " + std::to_string(index) + " of " + std::to_string(touches->size()));
  }
  return (*touches)[static_cast<size_t>(index)];
}

}  // namespace melodeck
