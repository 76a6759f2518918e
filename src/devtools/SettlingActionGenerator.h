#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "devtools/simulation/ISimulatedActionGenerator.h"

namespace melodeck {

class FrameInputData;

// Hands out the actions of another generator for a number of requests, then brings the app to
// rest: releases every key and mouse button the input still holds, taps Escape a few times to
// close what is open, and idles from then on.
class SettlingActionGenerator final : public ISimulatedActionGenerator {
 public:
  static constexpr int kEscapeTaps = 3;
  static constexpr int kFramesBetweenTaps = 20;

  // `heldInput` is the input as the next frame starts from it.
  SettlingActionGenerator(ISimulatedActionGenerator& inner, int requests, std::function<const FrameInputData&()> heldInput);

  [[nodiscard]] std::unique_ptr<ISimulatedAction> GetNextAction() override;
  // The frames the rest takes at most after the inner generator's requests.
  [[nodiscard]] static int SettleFrames();

 private:
  void PlanRest();

  ISimulatedActionGenerator& inner_;
  int requestsLeft_;
  std::function<const FrameInputData&()> heldInput_;
  bool planned_ = false;
  std::deque<std::unique_ptr<ISimulatedAction>> rest_;
};

}  // namespace melodeck
