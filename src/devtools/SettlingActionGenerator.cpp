/*
 * Hands out another generator's actions for a set number of requests and then brings the input to
 * rest. The next request makes PlanRest queue releases for what is still held, followed by Escape
 * taps. Once the queue is empty, NextDialogAction clicks open dialogs away in rounds and ends with
 * idle actions. SettleFrames gives callers the frames to add for this, so its sum has to follow
 * any change to the other two.
 */
#include "devtools/SettlingActionGenerator.h"

#include "devtools/input/FrameInputData.h"
#include "devtools/input/RandomButtonPressAction.h"
#include "devtools/input/SimulatedActions.h"
#include "devtools/input/SimulatedCompoundActions.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "framework/dialogs/Dialog.h"

namespace melodeck {

namespace {

// The frames a dialog round takes: a move, a press and a release, then the idle frames.
constexpr int kDialogRoundFrames = 3 + SettlingActionGenerator::kFramesBetweenTaps;

// Whether a press at `screen` reaches `button`: the top-most UI object there is the button or
// one of its parts (its label, its icon).
bool Reaches(const engine::Button& button, engine::Vector3 screen) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr) return false;
  engine::PointerEventData pointer(events);
  pointer.position = {screen.x, screen.y};
  std::vector<engine::RaycastResult> hits;
  events->RaycastAll(pointer, hits);
  // Only the first, front-most hit counts, so a button covered by another object is not reached.
  return !hits.empty() && hits.front().gameObject.alive() && hits.front().gameObject->transform().IsChildOf(button.transform());
}

// The screen point of a button of an open dialog that a press would reach, the cancel button
// first; none when no open dialog has one.
std::optional<engine::Vector2> FreeDialogButton() {
  for (Dialog* dialog : engine::GameObject::FindObjectsOfType<Dialog>()) {
    if (!dialog->isShowing() || !dialog->IsInteractive() || !dialog->dialogCamera.alive()) continue;
    for (const engine::Ref<engine::Button>& button : {dialog->CancelButton, dialog->ConfirmButton}) {
      if (!button.alive() || !button->interactable() || !button->gameObject().activeInHierarchy()) continue;
      const engine::Vector3 screen = RandomButtonPressAction::ScreenPointOf(*button, *dialog->dialogCamera);
      if (Reaches(*button, screen)) return engine::Vector2(screen.x, screen.y);
    }
  }
  return std::nullopt;
}

}  // namespace

SettlingActionGenerator::SettlingActionGenerator(ISimulatedActionGenerator& inner, int requests,
                                                 std::function<const FrameInputData&()> heldInput)
    : inner_(inner), requestsLeft_(requests), heldInput_(std::move(heldInput)) {}

int SettlingActionGenerator::SettleFrames() {
  // Each tap costs kFramesBetweenTaps idle frames, a press and a release, hence the 2; the leading
  // 4 is what remains for the releases queued before the taps.
  return 4 + kEscapeTaps * (2 + kFramesBetweenTaps) + kDialogRounds * kDialogRoundFrames;
}

std::unique_ptr<ISimulatedAction> SettlingActionGenerator::GetNextAction() {
  if (requestsLeft_ > 0) {
    --requestsLeft_;
    return inner_.GetNextAction();
  }
  // Planning waits until now because what is still held is known only after the inner generator's
  // last action.
  if (!planned_) PlanRest();
  if (rest_.empty()) return NextDialogAction();
  std::unique_ptr<ISimulatedAction> action = std::move(rest_.front());
  rest_.pop_front();
  return action;
}

std::unique_ptr<ISimulatedAction> SettlingActionGenerator::NextDialogAction() {
  // The click under way comes before the idle count, so an idleLeft_ set together with a new click
  // waits until the click is done.
  if (dialogClick_) {
    if (auto action = dialogClick_->Next()) return action;
    dialogClick_.reset();
  }
  if (idleLeft_ > 0) {
    --idleLeft_;
    return std::make_unique<DoNothingAction>();
  }
  if (dialogRoundsLeft_ == 0) return std::make_unique<DoNothingAction>();
  --dialogRoundsLeft_;
  // The dialogs are searched anew in each round, as a click may have closed one or opened another.
  const std::optional<engine::Vector2> button = FreeDialogButton();
  if (!button) {
    // An empty round lasts as long as one with a click: this idle action plus kDialogRoundFrames -
    // 1 more.
    idleLeft_ = kDialogRoundFrames - 1;
    return std::make_unique<DoNothingAction>();
  }
  idleLeft_ = kFramesBetweenTaps;
  dialogClick_.emplace(MouseClickAtPosAction(0, *button, 0).Walk());
  return NextDialogAction();
}

void SettlingActionGenerator::PlanRest() {
  planned_ = true;
  const FrameInputData& held = heldInput_();
  const auto mouse0 = static_cast<int32_t>(engine::KeyCode::Mouse0);
  std::vector<engine::KeyCode> keys;
  if (held.Keys) {
    for (const auto& [key, state] : *held.Keys) {
      const auto code = static_cast<int32_t>(key);
      // The seven codes from Mouse0 on are left out here: mouse buttons are released through
      // MouseButtons below.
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
    // The idle frames come before the tap, which also parts the first tap from the releases above.
    for (int i = 0; i < kFramesBetweenTaps; ++i) rest_.push_back(std::make_unique<DoNothingAction>());
    rest_.push_back(std::make_unique<KeyDownAction>(std::vector{engine::KeyCode::Escape}));
    rest_.push_back(std::make_unique<KeyUpAction>(std::vector{engine::KeyCode::Escape}));
  }
}

}  // namespace melodeck
