/*
 * Polls the engine's input service and appends one filled frame to the recorded list per Record
 * call. The name lists given at construction choose which axes and buttons are asked for, and an
 * absent list leaves its map absent in the frame. Keys, three mouse buttons and touches are polled
 * regardless. Of the time values only deltaTime is taken; the others keep their default of 0.
 */
#include "devtools/input/InputFrameRecorder.h"

#include <string_view>

namespace melodeck {

namespace {

// The order decides when several answers are true: a key reported as both down and held is stored
// as Down, not Pressed. With no answer true there is no entry, so idle keys take no room in the
// frame.
template <class Down, class Held, class Up>
std::optional<PressedState> Sample(Down down, Held held, Up up) {
  if (down()) return PressedState::Down;
  if (held()) return PressedState::Pressed;
  if (up()) return PressedState::Up;
  return std::nullopt;
}

}  // namespace

InputFrameRecorder::InputFrameRecorder(const engine::IEngineService& inputService, Names axisToCheck, Names axisRawToCheck,
                                       Names buttonsToCheck)
    : inputService_(inputService),
      axisToCheck_(std::move(axisToCheck)),
      axisRawToCheck_(std::move(axisRawToCheck)),
      buttonsToCheck_(std::move(buttonsToCheck)) {}

// Built once, at the first call. The two Command keys appear twice, which does no more than sample
// them again into the same map entry.
const std::vector<engine::KeyCode>& InputFrameRecorder::AllKeyCodes() {
  static const std::vector<engine::KeyCode> codes = [] {
    std::vector<engine::KeyCode> all;
    constexpr int kLast = static_cast<int>(engine::KeyCode::Mouse6);
    for (int k = 0; k <= kLast; ++k) {
      const auto key = static_cast<engine::KeyCode>(k);
      // Values in the range that have no key are named "None" and skipped. The test for 0 keeps
      // the real None key in the list.
      if (k != 0 && std::string_view(engine::KeyCodeName(key)) == "None") continue;
      all.push_back(key);
      // RightApple and LeftApple share the values of RightCommand and LeftCommand.
      if (key == engine::KeyCode::RightCommand || key == engine::KeyCode::LeftCommand) all.push_back(key);
    }
    return all;
  }();
  return codes;
}

void InputFrameRecorder::Record() {
  // The frame joins the list before it is filled, so an exception from a query below would leave a
  // partly filled frame at the end.
  FrameInputData& frame = inputFrames_->emplace_back();
  const engine::IEngineService& in = inputService_;
  frame.deltaTime = in.deltaTime();
  frame.mouseScrollDelta = in.mouseScrollDelta();
  frame.mousePosition = in.mousePosition();
  if (axisToCheck_) {
    frame.Axis.emplace();
    for (const std::string& name : *axisToCheck_) (*frame.Axis)[name] = in.GetAxis(name);
  }
  if (axisRawToCheck_) {
    frame.AxisRaw.emplace();
    for (const std::string& name : *axisRawToCheck_) (*frame.AxisRaw)[name] = in.GetAxisRaw(name);
  }
  if (buttonsToCheck_) {
    frame.Buttons.emplace();
    for (const std::string& name : *buttonsToCheck_) {
      if (auto s = Sample([&] { return in.GetButtonDown(name); }, [&] { return in.GetButton(name); },
                          [&] { return in.GetButtonUp(name); })) {
        (*frame.Buttons)[name] = *s;
      }
    }
  }
  frame.Keys.emplace();
  for (engine::KeyCode key : AllKeyCodes()) {
    if (auto s = Sample([&] { return in.GetKeyDown(key); }, [&] { return in.GetKey(key); }, [&] { return in.GetKeyUp(key); })) {
      (*frame.Keys)[key] = *s;
    }
  }
  frame.MouseButtons.emplace();
  for (int button = 0; button < 3; ++button) {
    if (auto s = Sample([&] { return in.GetMouseButtonDown(button); }, [&] { return in.GetMouseButton(button); },
                        [&] { return in.GetMouseButtonUp(button); })) {
      (*frame.MouseButtons)[button] = *s;
    }
  }
  const int touches = in.touchCount();
  // Present even with no touches, unlike in a frame that was read back from a record.
  frame.Touches.emplace();
  // A negative count would become a huge size when cast, so it is raised to 0; the loop below then
  // does not run.
  frame.Touches->reserve(static_cast<size_t>(std::max(touches, 0)));
  for (int i = 0; i < touches; ++i) frame.Touches->push_back(in.GetTouch(i));
}

}  // namespace melodeck
