/*
 * Drives the editor with generated input, then checks that undo and redo lead back to the same
 * scores. Run wraps the chosen generator in a SettlingActionGenerator and feeds it to an
 * InputSimulationRun, whose frame check throws RunStopped to end the run; Run catches it and turns
 * it into the result's failure text. WalkHistory follows only after a run without failure and
 * compares against copies of the score taken before and after. Errors logged meanwhile land in the
 * result through one listener.
 */
#include "devtools/EditorMonkeyRun.h"

#include <fmt/format.h>

#include "devtools/EditorSession.h"
#include "devtools/InputDrawerRig.h"
#include "devtools/LoggedErrors.h"
#include "devtools/SettlingActionGenerator.h"
#include "devtools/SheetActionGenerator.h"
#include "devtools/input/InputFramesSerializer.h"
#include "devtools/simulation/ButtonActionGenerator.h"
#include "devtools/simulation/InputDrawer.h"
#include "devtools/simulation/InputSimulationRun.h"
#include "devtools/simulation/SimulatedActionGenerator.h"
#include "devtools/simulation/SimulatedCompoundActionGenerator.h"
#include "editing/UndoSystem.h"
#include "editor/SheetActions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/FileSystem.h"
#include "framework/dialogs/Dialog.h"
#include "functional/RandomSource.h"
#include "score/Score.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

namespace {

// Ends the run at the frame where something went wrong.
class RunStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The objects whose use would take the run out of the editor.
const char* const kObjectsToDisable[] = {"Side Menu", "Help Mode"};

// What keeps the sheet from the input: the dialogs still open, as " (open: A, B)"; empty without.
std::string OpenDialogs() {
  std::string names;
  for (const Dialog* dialog : engine::GameObject::FindObjectsOfType<Dialog>()) {
    if (!dialog->isShowing()) continue;
    names += (names.empty() ? "" : ", ") + dialog->gameObject().name();
  }
  return names.empty() ? names : " (open: " + names + ")";
}

}  // namespace

EditorMonkeyRun::EditorMonkeyRun(EditorSession& session, Options options) : session_(session), options_(options) {}

const char* EditorMonkeyRun::GeneratorName(InputSimulator::GeneratorType type) {
  switch (type) {
    case InputSimulator::GeneratorType::Simple: return "simple";
    case InputSimulator::GeneratorType::Compound: return "compound";
    case InputSimulator::GeneratorType::Button: return "button";
    case InputSimulator::GeneratorType::Sheet: return "sheet";
  }
  return "simple";
}

std::optional<InputSimulator::GeneratorType> EditorMonkeyRun::GeneratorFromName(const std::string& name) {
  // A new type must join this list as well as the switch above, or its name is not found here.
  for (auto type : {InputSimulator::GeneratorType::Simple, InputSimulator::GeneratorType::Compound,
                    InputSimulator::GeneratorType::Button, InputSimulator::GeneratorType::Sheet}) {
    if (name == GeneratorName(type)) return type;
  }
  return std::nullopt;
}

std::unique_ptr<ISimulatedActionGenerator> EditorMonkeyRun::MakeGenerator(InputSimulator::GeneratorType type,
                                                                         Functional::RandomSource& random,
                                                                         const EditorSession& session) {
  const MelodeckScene::Parts& parts = session.parts();
  switch (type) {
    case InputSimulator::GeneratorType::Simple: return std::make_unique<SimulatedActionGenerator>(random);
    case InputSimulator::GeneratorType::Compound: return std::make_unique<SimulatedCompoundActionGenerator>(random);
    case InputSimulator::GeneratorType::Button: return std::make_unique<ButtonActionGenerator>(random, parts.uiCamera);
    case InputSimulator::GeneratorType::Sheet:
      return std::make_unique<SheetActionGenerator>(random, *parts.scoreObject, *parts.sheetActions);
  }
  return nullptr;
}

EditorMonkeyRun::Result EditorMonkeyRun::Run() {
  Result result;
  // The listener writes into result.errors by reference, so the result is declared before it and
  // outlives it.
  LoggedErrors listener(result.errors);
  const MelodeckScene::Parts& parts = session_.parts();
  const engine::Scene* editorScene = &engine::SceneManager::GetActiveScene();
  // A copy, because the input goes on to change the session's own score.
  const auto initial = std::make_shared<const Score>(session_.score());

  Functional::SeededRandom random(options_.seed);
  std::unique_ptr<ISimulatedActionGenerator> monkey = MakeGenerator(options_.generator, random, session_);

  auto* settings = engine::GameObject::Create("Input Simulator")->AddComponent<InputSimulator>();
  settings->generatorType = options_.generator;
  // The editor's own pointer module reads only the facade, and the sheet reads its pointer state:
  // the simulated frames reach the UI through it.
  settings->simulateUI = false;
  // The settling frames come on top: the requested ones go to the monkey, the rest release the
  // input and close dialogs.
  settings->totalNumberOfFrames = options_.frames + SettlingActionGenerator::SettleFrames();
  for (const char* name : kObjectsToDisable) {
    if (engine::GameObject* object = engine::GameObject::Find(name)) settings->objectsToDisableDuringSimulation.emplace_back(object);
  }
  if (options_.drawInput && parts.canvas != nullptr) settings->inputDrawer = InputDrawerRig::Build(*parts.canvas);

  std::unique_ptr<InputSimulationRun> run;
  // The generator and the run need each other, so the lambda captures the still empty `run` by
  // reference; it may be called only once the next line has filled it.
  SettlingActionGenerator generator(*monkey, options_.frames, [&run]() -> const FrameInputData& { return run->inputState(); });
  run = std::make_unique<InputSimulationRun>(session_.engine(), *settings, &generator);
  // Taken before running, so a run that stops early still hands over its frames.
  result.frames = run->frames();
  run->SetFrameCheck([&] {
    // The picture is taken before the checks below, so it is attempted even if this very frame
    // fails.
    if (options_.screenshot && settings->currentFrame == options_.frames) {
      result.screenshotSaved = session_.SaveScreenshot(*options_.screenshot);
    }
    if (!result.errors.empty()) throw RunStopped(result.errors.front());
    // Comparing addresses detects a change of scene; the search for SheetActions also catches an
    // editor whose objects are gone while the scene stays active.
    if (&engine::SceneManager::GetActiveScene() != editorScene || engine::GameObject::FindObjectOfType<SheetActions>() == nullptr) {
      throw RunStopped("the run left the editor scene");
    }
  });
  try {
    result.framesRun = run->Run();
  } catch (const RunStopped& stopped) {
    result.framesRun = settings->currentFrame;
    result.failure = fmt::format("frame {}: {}", settings->currentFrame, stopped.what());
  }
  // Both ways out of the try reach this, and the settings object goes only afterwards because the
  // run was built on it.
  run->End();
  engine::Object::Destroy(&settings->gameObject());
  if (!result.passed()) return result;

  const auto final = std::make_shared<const Score>(session_.score());
  result.failure = WalkHistory(*initial, *final, result.undoSteps);
  // The frame check is not at work during the history walk, so errors logged there are looked for
  // here.
  if (result.failure.empty() && !result.errors.empty()) result.failure = "after the run: " + result.errors.front();
  return result;
}

std::string EditorMonkeyRun::WalkHistory(const Score& initial, const Score& final, int& undoSteps) {
  SheetActions& actions = *session_.parts().sheetActions;
  engine::Engine& engine = session_.engine();
  // A dialog the run left open holds the input; it goes without its answer, so undo reaches the sheet.
  for (Dialog* dialog : engine::GameObject::FindObjectsOfType<Dialog>()) {
    if (dialog->isShowing()) dialog->Close(true);
  }
  engine.Step();
  while (UndoSystem::CanUndo()) {
    // An undo that went through moves the current node. If the node is the same after a frame, the
    // undo was refused, and without this exit the loop could go on forever.
    const UndoSystem::NodePtr before = UndoSystem::GetUndoNode();
    actions.Undo();
    engine.Step();
    if (UndoSystem::GetUndoNode() == before) return fmt::format("undo refused after {} steps back{}", undoSteps, OpenDialogs());
    ++undoSteps;
  }
  if (!(session_.score() == initial)) return fmt::format("the score after {} steps back differs from the initial one", undoSteps);
  // Steps the run left undone stay redoable: the final score lies as many steps forth as were
  // taken back, and the redo goes on past it.
  int redoSteps = 0;
  // If the run made 10 steps and took back 3, the walk back counts 7; the final score must then
  // show after 7 redos, while the loop goes on to 10.
  const auto differsFromFinal = [&] { return redoSteps == undoSteps && !(session_.score() == final); };
  const auto differs = [&] { return fmt::format("the score after {} steps forth differs from the final one", redoSteps); };
  // Covers undoSteps of 0, where the final score must already be in place before any redo.
  if (differsFromFinal()) return differs();
  while (UndoSystem::CanRedo()) {
    const UndoSystem::NodePtr before = UndoSystem::GetRedoNode();
    actions.Redo();
    engine.Step();
    if (UndoSystem::GetRedoNode() == before) return fmt::format("redo refused after {} steps forth{}", redoSteps, OpenDialogs());
    ++redoSteps;
    if (differsFromFinal()) return differs();
  }
  // The redo history ran out before the point of comparison, so the final score was not checked.
  if (redoSteps < undoSteps) return fmt::format("{} steps back but {} forth", undoSteps, redoSteps);
  return {};
}

void EditorMonkeyRun::SaveFrames(const Result& result, const Options& options, const std::filesystem::path& file) {
  InputFramesSerializer::Write(file, *result.frames);
  // The count noted is the requested one, without the settling frames, since that is the option a
  // repeated run has to be given.
  std::string note = fmt::format("generator: {}\nseed: {}\nframes: {}\n", GeneratorName(options.generator), options.seed,
                                 options.frames);
  if (!result.passed()) note += "failure: " + result.failure + "\n";
  for (const std::string& error : result.errors) note += "logged: " + error + "\n";
  engine::FileSystem::WriteAllTextAtomic(file.string() + ".txt", note);
}

}  // namespace melodeck
