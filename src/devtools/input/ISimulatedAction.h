#pragma once

#include <memory>

namespace melodeck {

class FrameInputData;

// One frame of faked input: Execute edits the frame the app reads in this frame, PostExecute
// turns the same frame into the state it keeps for the next one.
class ISimulatedAction {
 public:
  virtual ~ISimulatedAction() = default;
  virtual void Execute(FrameInputData& data) const = 0;
  virtual void PostExecute(FrameInputData& data) const = 0;
  [[nodiscard]] virtual std::unique_ptr<ISimulatedAction> Clone() const = 0;
};

}  // namespace melodeck
