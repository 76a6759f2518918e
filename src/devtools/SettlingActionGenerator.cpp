#include "devtools/SettlingActionGenerator.h"

#include "devtools/input/FrameInputData.h"
#include "devtools/input/SimulatedActions.h"

namespace melodeck {

SettlingActionGenerator::SettlingActionGenerator(ISimulatedActionGenerator& inner, int requests,
                                                 std::function<const FrameInputData&()> heldInput)
    : inner_(inner), requestsLeft_(requests), heldInput_(std::move(heldInput)) {}

int SettlingActionGenerator::SettleFrames() { return 4 + kEscapeTaps * (2 + kFramesBetweenTaps); }

std::unique_ptr<ISimulatedAction> SettlingActionGenerator::GetNextAction() {
  if (requestsLeft_ > 0) {
    --requestsLeft_;
    return inner_.GetNextAction();
  }
  if (!planned_) PlanRest();
  if (rest_.empty()) return std::make_unique<DoNothingAction>();
  std::unique_ptr<ISimulatedAction> action = std::move(rest_.front());
  rest_.pop_front();
  return action;
}

void SettlingActionGenerator::PlanRest() {
  planned_ = true;
  const FrameInputData& held = heldInput_();
  const auto mouse0 = static_cast<int32_t>(engine::KeyCode::Mouse0);
  std::vector<engine::KeyCode> keys;
  if (held.Keys) {
    for (const auto& [key, state] : *held.Keys) {
      const auto code = static_cast<int32_t>(key);
      if (code >= mouse0 && code < mouse0 + 7) continue;
      if (state == PressedState::Down || state == PressedState::Pressed) keys.push_back(key);
    }
  }
  if (!keys.empty()) rest_.push_back(std::make_unique<KeyUpAction>(keys));
  if (held.MouseButtons) {
    for (const auto& [button, state] : *held.MouseButtons) {
      if (state == PressedState::Down || state == PressedState::Pressed) rest_.push_back(std::make_unique<MouseUpAction>(button));
    }
  }
  for (int tap = 0; tap < kEscapeTaps; ++tap) {
    for (int i = 0; i < kFramesBetweenTaps; ++i) rest_.push_back(std::make_unique<DoNothingAction>());
    rest_.push_back(std::make_unique<KeyDownAction>(std::vector{engine::KeyCode::Escape}));
    rest_.push_back(std::make_unique<KeyUpAction>(std::vector{engine::KeyCode::Escape}));
  }
}

}  // namespace melodeck
