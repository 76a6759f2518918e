#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "devtools/input/InputFrames.h"
#include "devtools/input/InputReplayDriver.h"
#include "engine/core/Ref.h"

namespace engine {
class BaseInputModule;
class Engine;
class GameObject;
}  // namespace engine

namespace melodeck {

class ISimulatedActionGenerator;
class InputSimulator;

// Drives the app frame by frame by the settings of an InputSimulator. Each frame the generator is
// asked for one action, whose Execute edits one persistent frame of input; a copy of that frame is
// kept and served to the app through an InputFrameReproducer for one engine frame, then the
// action's PostExecute prepares the persistent frame for the next one. With
// loadSimulationFromFile the frames of the file are replayed instead. While the run lasts the
// objects to disable are switched off, and with simulateUI the event system takes a simulated UI
// module in place of its own; ending the run restores both and gives the facade back.
class InputSimulationRun {
 public:
  // Checks the app after each frame; an exception it throws ends the step with that exception.
  using FrameCheck = std::function<void()>;

  // The generator is needed unless the settings replay a file (which is read here).
  InputSimulationRun(engine::Engine& engine, InputSimulator& settings, ISimulatedActionGenerator* generator);
  ~InputSimulationRun();
  InputSimulationRun(const InputSimulationRun&) = delete;
  InputSimulationRun& operator=(const InputSimulationRun&) = delete;

  // One frame; false, without a frame, once the run is over or paused at frameToPauseAt.
  bool Step();
  // Steps until the run is over, paused or the app quits; the number of frames run.
  int Run();
  // Restores what the run switched, then writes the frames when the settings ask to save them
  // (engine::IOException when that fails). Called by the destructor too, without saving.
  void End();

  void SetFrameCheck(FrameCheck check) { frameCheck_ = std::move(check); }
  // The input the next generated frame starts from: what is held after the last frame.
  [[nodiscard]] const FrameInputData& inputState() const { return frame_; }
  // The frames served so far (all the file's frames when replaying).
  [[nodiscard]] const InputFramesPtr& frames() const { return frames_; }
  [[nodiscard]] bool ended() const { return ended_; }

 private:
  [[nodiscard]] bool IsOver() const;
  void DisableObjects();
  void InstallUiModule();
  void Restore();

  engine::Engine& engine_;
  InputSimulator& settings_;
  ISimulatedActionGenerator* generator_;
  InputFramesPtr frames_;
  std::optional<InputReplayDriver> driver_;
  FrameInputData frame_;
  FrameCheck frameCheck_;
  // Seconds of real time the served frames covered.
  float elapsed_ = 0;
  bool ended_ = false;
  bool restored_ = false;
  // The target frame rate before the run imposed its own.
  std::optional<int> previousTargetFrameRate_;
  std::vector<engine::Ref<engine::GameObject>> disabledObjects_;
  std::vector<engine::Ref<engine::BaseInputModule>> disabledModules_;
  engine::Ref<engine::BaseInputModule> simulatedModule_;
};

}  // namespace melodeck
