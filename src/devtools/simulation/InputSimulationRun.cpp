/*
 * Sets up, steps and undoes a run. The constructor loads or creates the frame list, makes the
 * switches in the scene and opens the replay driver on that list. In a generated run Step appends
 * a frame just before the driver advances, so generated and loaded frames reach the engine by the
 * same path. Restore undoes the switches once, whether End or the destructor gets there first.
 */
#include "devtools/simulation/InputSimulationRun.h"

#include <stdexcept>

#include "devtools/input/InputFramesSerializer.h"
#include "devtools/input/SimulatedActions.h"
#include "devtools/simulation/ISimulatedActionGenerator.h"
#include "devtools/simulation/InputDrawer.h"
#include "devtools/simulation/InputSimulator.h"
#include "devtools/simulation/SimulatedStandaloneInputModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/EventSystem.h"

namespace melodeck {

InputSimulationRun::InputSimulationRun(engine::Engine& engine, InputSimulator& settings,
                                       ISimulatedActionGenerator* generator)
    : engine_(engine), settings_(settings), generator_(generator), frame_(FrameInputData::GetInitializedFrame()) {
  // Reading the file and testing the generator come before any switch: when a constructor throws,
  // the destructor does not run, and nothing would call Restore.
  if (settings_.loadSimulationFromFile) {
    frames_ = std::make_shared<InputFrames>(InputFramesSerializer::Read(settings_.simulationFileName));
    settings_.totalNumberOfFrames = static_cast<int32_t>(frames_->size());
  } else {
    if (generator_ == nullptr) throw std::invalid_argument("a simulated-input run needs a generator");
    frames_ = std::make_shared<InputFrames>();
  }
  settings_.currentFrame = 0;
  DisableObjects();
  InstallUiModule();
  if (settings_.useTargetFrameRate) {
    previousTargetFrameRate_ = engine::QualitySettings::targetFrameRate();
    engine::QualitySettings::set_targetFrameRate(settings_.targetFrameRate);
    engine::QualitySettings::Apply();
  }
  driver_.emplace(frames_);
}

InputSimulationRun::~InputSimulationRun() { Restore(); }

void InputSimulationRun::DisableObjects() {
  for (const engine::Ref<engine::GameObject>& object : settings_.objectsToDisableDuringSimulation) {
    // Only objects that were active are recorded, so Restore does not switch on one that was
    // already off.
    if (!object.alive() || !object->activeSelf()) continue;
    object->SetActive(false);
    disabledObjects_.push_back(object);
  }
}

void InputSimulationRun::InstallUiModule() {
  if (!settings_.simulateUI) return;
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr) return;
  for (engine::BaseInputModule* module : events->gameObject().GetComponents<engine::BaseInputModule>()) {
    if (!module->enabled()) continue;
    module->set_enabled(false);
    disabledModules_.emplace_back(module);
  }
  simulatedModule_ = events->gameObject().AddComponent<SimulatedStandaloneInputModule>();
  events->UpdateModules();
}

void InputSimulationRun::Restore() {
  if (restored_) return;
  restored_ = true;
  // The driver is empty from here on, and IsOver would dereference it in a replay; End sets ended_
  // first, which keeps Step from getting that far.
  driver_.reset();
  if (engine::BaseInputModule* module = simulatedModule_.get()) {
    module->set_enabled(false);
    engine::Object::Destroy(module);
  }
  for (const auto& module : disabledModules_) {
    if (module.alive()) module->set_enabled(true);
  }
  for (const auto& object : disabledObjects_) {
    if (object.alive()) object->SetActive(true);
  }
  if (previousTargetFrameRate_) {
    engine::QualitySettings::set_targetFrameRate(*previousTargetFrameRate_);
    engine::QualitySettings::Apply();
  }
}

// The order of the tests is their precedence: quitting and pausing stop even an endless run, and a
// replay ignores the time and frame limits. Otherwise the first limit reached ends the run: with
// 300 frames and 10 seconds, frames of 0.05 seconds end it at about frame 200.
bool InputSimulationRun::IsOver() const {
  if (engine::Application::isQuitting()) return true;
  // A pause does not set ended_, so Step goes on once frameToPauseAt is changed.
  if (settings_.frameToPauseAt >= 0 && settings_.currentFrame == settings_.frameToPauseAt) return true;
  if (settings_.loadSimulationFromFile) return !driver_->HasMore();
  if (settings_.doEndlessSimulation) return false;
  if (settings_.useMaxSimulationDuration && elapsed_ >= settings_.maxSimulationDuration) return true;
  if (settings_.totalNumberOfFrames > 0) return settings_.currentFrame >= settings_.totalNumberOfFrames;
  // With no frame count the time limit alone keeps the run going; with neither, the run is over
  // before its first frame.
  return !settings_.useMaxSimulationDuration;
}

bool InputSimulationRun::Step() {
  if (ended_ || IsOver()) return false;
  std::unique_ptr<ISimulatedAction> action;
  if (!settings_.loadSimulationFromFile) {
    // Skipped frames are still recorded and served: with framesToSkip = 3, frames 0 to 2 are idle
    // and frame 3 is the first to ask the generator.
    if (settings_.currentFrame < settings_.framesToSkip) {
      action = std::make_unique<DoNothingAction>();
    } else {
      action = generator_->GetNextAction();
    }
    action->Execute(frame_);
    // A copy is stored because later actions go on editing frame_.
    frames_->push_back(FrameInputData::Clone(frame_));
  }
  if (!driver_->Advance()) return false;
  const FrameInputData& served = driver_->Reproducer().Current();
  if (InputDrawer* drawer = settings_.inputDrawer.get()) drawer->DrawInput(served);
  engine_.Step();
  elapsed_ += served.unscaledDeltaTime;
  // Must follow the engine step, so that the app sees the input as Execute left it. A replay has
  // no action here.
  if (action) action->PostExecute(frame_);
  ++settings_.currentFrame;
  // Comes after the counter has moved, so a frame whose check throws is already counted.
  if (frameCheck_) frameCheck_();
  return true;
}

int InputSimulationRun::Run() {
  int frames = 0;
  while (Step()) ++frames;
  return frames;
}

void InputSimulationRun::End() {
  if (ended_) return;
  ended_ = true;
  // The app is restored before the write, which may throw; ended_ is already set, so a second End
  // does not try again.
  Restore();
  if (settings_.saveCurrentState && !settings_.loadSimulationFromFile) {
    InputFramesSerializer::Write(settings_.simulationFileName, *frames_);
  }
}

}  // namespace melodeck
