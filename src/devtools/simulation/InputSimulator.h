#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace melodeck {

class InputDrawer;

// The settings of a simulated-input run; InputSimulationRun reads them. The component itself does
// nothing per frame.
class InputSimulator : public engine::Component {
 public:
  enum class GeneratorType { Simple = 0, Compound = 1, Button = 2, Sheet = 3 };

  InputSimulator() { receivesUpdates_ = false; }

  // The kind of generator that drives the run.
  GeneratorType generatorType = GeneratorType::Simple;
  // The run's event system takes its input from a simulated UI module in place of its own modules.
  bool simulateUI = true;
  // Switched off while a run lasts, and back on after it.
  std::vector<engine::Ref<engine::GameObject>> objectsToDisableDuringSimulation;
  // Shows each frame of the run.
  engine::Ref<InputDrawer> inputDrawer;
  // Frames at the start of a run without simulated input.
  int32_t framesToSkip = 0;
  // Run without an end.
  bool doEndlessSimulation = false;
  // Stop after maxSimulationDuration seconds.
  bool useMaxSimulationDuration = false;
  float maxSimulationDuration = 10;
  // Write the run's frames to simulationFileName when it ends.
  bool saveCurrentState = false;
  // Replay the frames of simulationFileName instead of generating them.
  bool loadSimulationFromFile = false;
  std::string simulationFileName;
  // Impose targetFrameRate while the run lasts.
  bool useTargetFrameRate = false;
  int32_t targetFrameRate = 60;
  // The frame at which the run pauses; -1 for none.
  int32_t frameToPauseAt = -1;
  // The frame being simulated.
  int32_t currentFrame = 0;
  // Frames of the run.
  int32_t totalNumberOfFrames = 0;
};

}  // namespace melodeck
