#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "devtools/input/SimulatedActionWalk.h"
#include "devtools/simulation/ISimulatedActionGenerator.h"

namespace melodeck {

class FrameInputData;

// Hands out the actions of another generator for a number of requests, then brings the app to
// rest: releases every key and mouse button the input still holds, taps Escape a few times to
// close what is open, clicks away the dialogs still open (their cancel button, else their confirm
// button), and idles from then on.
class SettlingActionGenerator final : public ISimulatedActionGenerator {
 public:
  static constexpr int kEscapeTaps = 3;
  static constexpr int kFramesBetweenTaps = 20;
  // Dialogs clicked away at most, one per round; a dialog may open another when it closes.
  static constexpr int kDialogRounds = 3;

  // `heldInput` is the input as the next frame starts from it.
  SettlingActionGenerator(ISimulatedActionGenerator& inner, int requests, std::function<const FrameInputData&()> heldInput);

  [[nodiscard]] std::unique_ptr<ISimulatedAction> GetNextAction() override;
  // The frames the rest takes after the inner generator's requests.
  [[nodiscard]] static int SettleFrames();

 private:
  void PlanRest();
  // The next action of the dialog rounds: a click on a button of the topmost open dialog, then
  // idle frames while it closes.
  [[nodiscard]] std::unique_ptr<ISimulatedAction> NextDialogAction();

  ISimulatedActionGenerator& inner_;
  int requestsLeft_;
  std::function<const FrameInputData&()> heldInput_;
  bool planned_ = false;
  std::deque<std::unique_ptr<ISimulatedAction>> rest_;
  int dialogRoundsLeft_ = kDialogRounds;
  int idleLeft_ = 0;
  std::optional<SimulatedActionWalk> dialogClick_;
};

}  // namespace melodeck
